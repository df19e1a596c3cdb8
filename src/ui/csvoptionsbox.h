#pragma once
#include <QGroupBox>

// The group "Opcje eksportu CSV": field and text delimiters, Tab, decimal separator.
class CsvOptionsBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit CsvOptionsBox(QWidget *parent = nullptr);
};
