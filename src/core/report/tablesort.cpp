/*
 * Each title click rebuilds the row permutation from the fetched order.
 */
#include "core/report/tablesort.h"

#include <algorithm>
#include <numeric>

void TableSort::clickTitle(int rowCount, const std::function<bool(int, int)> &less)
{
    m_descending = !m_descending;
    m_order.resize(size_t(rowCount));
    std::iota(m_order.begin(), m_order.end(), 0);
    // Swapped arguments, not a reversed result, keep equal rows in fetched order.
    if (m_descending)
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return less(b, a); });
    else
        std::stable_sort(m_order.begin(), m_order.end(), less);
}
