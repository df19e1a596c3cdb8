/*
 * Borrows a chart view from its page for a modal window and puts it back afterwards. showChart()
 * blocks until the window closes, and done() stores the position on the way out.
 */
#include "ui/tfchart.h"

#include "core/app/appcontext.h"
#include "ui/chartview.h"
#include "ui/modaldialogs.h"
#include "ui/settingsbinding.h"
#include "ui/windowposition.h"

#include <QLayout>
#include <QVBoxLayout>

TfChart::TfChart(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fChart"));
    setWindowTitle(tr("Wykres"));
    setModal(true);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

void TfChart::showChart(ChartView *view)
{
    // Must be read before addWidget() below, which makes this dialog the view's parent.
    QWidget *home = view->parentWidget();
    QLayout *homeLayout = home ? home->layout() : nullptr;
    const int homeIndex = homeLayout ? homeLayout->indexOf(view) : -1;
    const bool wasVisible = view->isVisible();
    const AppContext &ctx = AppContext::instance();
    if (ctx.config)
        ReadPositionFix(*ctx.config, this, 800, 600);
    else
        resize(800, 600);
    layout()->addWidget(view);
    view->show();
    ModalDialogs::exec(*this);
    // Back to the page "Wykres", where it was.
    if (home) {
        view->setParent(home);
        if (auto *box = qobject_cast<QBoxLayout *>(homeLayout))
            box->insertWidget(homeIndex < 0 ? 0 : homeIndex, view, 1);
        else if (homeLayout)
            homeLayout->addWidget(view);
        // setParent() hides a widget, so the earlier visibility has to be restored.
        view->setVisible(wasVisible);
    }
}

void TfChart::done(int result)
{
    // A position that cannot be stored is reported, and the window closes all the same.
    AppContext &ctx = AppContext::instance();
    // Saved before QDialog::done() hides the window.
    if (ctx.config)
        SettingsBinding::guardedWrite(this, [&] { SavePosition(*ctx.config, this); });
    QDialog::done(result);
}
