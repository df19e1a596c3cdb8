#pragma once
#include "core/report/templatestore.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class ReportChart;

// The page "Nagłówek i stopka": an editor, a template list and the buttons "Zapisz",
// "Zapisz jako" and "Usuń" for the header and the same for the footer. The chosen header is
// the chart's title, the chosen footer its footer.
class TemplatesPage : public QWidget
{
    Q_OBJECT
public:
    // changed is called after the chart's title or footer changed.
    TemplatesPage(ReportChart *chart, std::function<void()> changed, QWidget *parent = nullptr);

    // Start-up: the lists, the stored choices, the editors, the check boxes, ShowHead/ShowFoot.
    void startUp();
    void ShowHead();
    void ShowFoot();
    // The main window's closing steps: "NaglowekNr" and "StopkaNr".
    void storeOnClose();

    // How the page asks; tests replace them.
    std::function<bool(QString *name)> askName;
    std::function<bool(const QString &name)> confirmDelete;

private:
    struct Side
    {
        bool head;
        TemplateStore store;
        QGroupBox *box = nullptr;
        QPlainTextEdit *memo = nullptr;
        QComboBox *list = nullptr;
        QCheckBox *show = nullptr;
    };
    void build(Side &side, const QString &caption, const QString &showCaption);
    void fillList(Side &side, int index);
    void chosen(Side &side, int index);
    void show(Side &side);
    void save(Side &side);
    void saveAs(Side &side);
    void remove(Side &side);
    void resizeEvent(QResizeEvent *event) override;

    ReportChart *m_chart;
    std::function<void()> m_changed;
    Side m_head, m_foot;
    bool m_filling = false;
};
