#pragma once
#include <functional>
#include <vector>

// The title-click sort of a grid: one direction flag for the whole grid (not per column).
// A click flips the flag; on: the clicked column descending, off: ascending. The rows already
// fetched are reordered through a permutation; the rows themselves and the statement stay.
class TableSort
{
public:
    // less(a, b): row a sorts before row b by the clicked column, ascending.
    void clickTitle(int rowCount, const std::function<bool(int, int)> &less);
    void reset()
    {
        m_descending = false;
        m_order.clear();
    }
    bool descending() const { return m_descending; }
    // Empty until the first click: the rows in their fetched order.
    const std::vector<int> &order() const { return m_order; }
    int row(int shown) const { return m_order.empty() ? shown : m_order[size_t(shown)]; }

private:
    bool m_descending = false;
    std::vector<int> m_order;
};
