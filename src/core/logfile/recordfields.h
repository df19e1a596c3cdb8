#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The fields of one record, as a line splitter cut them. Fields are views: most point into the
// line that was split (which must outlive them), the few that had to be rewritten (a quoted
// field with doubled quotes) point into text owned here. One object is meant to be reused for
// every line of a file, so that splitting allocates nothing once it has seen the widest line.
class RecordFields
{
public:
    qsizetype size() const { return qsizetype(m_fields.size()); }
    bool isEmpty() const { return m_fields.empty(); }
    QStringView at(qsizetype i) const { return m_fields.at(size_t(i)); }
    QStringView operator[](qsizetype i) const { return m_fields[size_t(i)]; }
    const QStringView *data() const { return m_fields.data(); }

    void clear()
    {
        m_fields.clear(); // keeps its capacity
        m_owned.clear();
    }
    void append(QStringView field) { m_fields.push_back(field); }
    // Keeps text and adds a field that views it.
    void appendOwned(QString text)
    {
        m_owned.push_back(std::move(text)); // moving a QString keeps its characters in place
        m_fields.push_back(QStringView(m_owned.back()));
    }

    QStringList toStringList() const
    {
        QStringList out;
        out.reserve(m_fields.size());
        for (QStringView f : m_fields)
            out.append(f.toString());
        return out;
    }
    // Views on the texts of a list; the list must outlive this object.
    static RecordFields fromList(const QStringList &list)
    {
        RecordFields r;
        r.m_fields.reserve(list.size());
        for (const QString &s : list)
            r.m_fields.push_back(QStringView(s));
        return r;
    }

private:
    std::vector<QStringView> m_fields;
    std::vector<QString> m_owned;
};
