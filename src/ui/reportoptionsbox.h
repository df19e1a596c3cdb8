#pragma once
#include <QGroupBox>

// The group "Raporty" of the page "Opcje i narzędzia": the report options that are not on the
// report page itself.
class ReportOptionsBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit ReportOptionsBox(QWidget *parent = nullptr);
};
