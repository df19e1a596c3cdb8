/*
 * Builds the report's settings controls, keeps them in step with the program's configuration and
 * passes the chart's looks on to the ReportChart. The build methods create the groups and connect
 * handlers that update m_values or the chart, emit chartChanged or seriesOptionsChanged, and store
 * the key through writeKey. readOptions has to run after construction to fill the controls; it
 * sets m_reading meanwhile, so that loading does not write the keys back. A run then takes its
 * input from the controls through currentSettings, validationInput and shownOptions, not from the
 * stored keys alone. The averaging precision has no handler and reaches the configuration only
 * through storeOnClose.
 */
#include "ui/reportsettingspanel.h"

#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "core/report/reportchart.h"
#include "core/report/reportexcursions.h"
#include "core/report/unitlist.h"
#include "ui/accessnames.h"
#include "ui/datetimefield.h"
#include "ui/modaldialogs.h"
#include "ui/settingsbinding.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Dereferences the application's config pointer unchecked, so the configuration has to exist
// before readOptions or a handler runs. The constructor itself does not touch it.
TinifilePlus &ini()
{
    return *AppContext::instance().config;
}

void paintButton(QPushButton *b, quint32 windowsColour)
{
    // QColor::name() gives "#rrggbb", which a style sheet accepts as it stands; pure red becomes
    // "background-color: #ff0000;".
    const QColor c = ReportChannel::windowsColor(windowsColour);
    b->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}
} // namespace

ReportSettingsPanel::ReportSettingsPanel(ReportChart &chart, QWidget *parent) : QWidget(parent), m_chart(chart)
{
    // The handlers look showMessage up when they fire, not when they are connected, so a
    // replacement assigned after construction is the one they call.
    showMessage = [this](const QString &text) { ModalDialogs::information(this, QStringLiteral("Kelvara"), text); };
    auto *column = new QVBoxLayout(this);
    // Compact groups, the thresholds before the chart's looks: on a 1024 x 768 screen everything a
    // report needs lies above the fold.
    column->setSpacing(4);
    buildRange(column);
    buildThresholds(column);
    buildChartOptions(column);
    buildAxis(column);
    column->addStretch(1);
}

// Drops the write while readOptions fills the controls. The callers' lambdas capture their locals
// by reference, so the write has to run before this returns; queueing it for later would leave
// dangling references.
void ReportSettingsPanel::writeKey(const std::function<void()> &write)
{
    if (!m_reading)
        SettingsBinding::guardedWrite(this, write);
}

void ReportSettingsPanel::buildRange(QVBoxLayout *column)
{
    // "Zakres czasu"
    auto *range = new QGroupBox(tr("Zakres czasu"));
    auto *rl = new QGridLayout(range);
    m_rdAll = new QRadioButton(tr("wszystkie pomiary"));
    m_rdAll->setObjectName(QStringLiteral("RdBtnZakresAll"));
    m_rdFromTo = new QRadioButton(tr("zakres od"));
    m_rdFromTo->setObjectName(QStringLiteral("RdBtnFromTo"));
    m_rdLast = new QRadioButton(tr("ostatnich"));
    m_rdLast->setObjectName(QStringLiteral("RdBtnLast"));
    m_from = new DateTimeField;
    m_from->setObjectName(QStringLiteral("DateTimePicker1"));
    m_to = new DateTimeField;
    m_to->setObjectName(QStringLiteral("DateTimePicker2"));
    for (DateTimeField *e : {m_from, m_to})
        connect(e, &DateTimeField::refused, this, [this](const QString &m) { showMessage(m); });
    m_lastValue = new QSpinBox;
    m_lastValue->setObjectName(QStringLiteral("SpinEdtLast"));
    m_lastValue->setRange(Keys::ReportLastValue.min, Keys::ReportLastValue.max);
    // The position in the list is what is stored and loaded: 0 minutes, 1 hours, 2 days, 3 months.
    // Reordering the entries would change the meaning of settings already saved.
    m_lastUnit = new QComboBox;
    m_lastUnit->setObjectName(QStringLiteral("CmbBxLast"));
    //: Unit of "the last N ...", as in "the last 30 minutes"
    m_lastUnit->addItems({tr("minut"), /*: Unit of "the last N ...", as in "the last 12 hours" */ tr("godzin"),
                          /*: Unit of "the last N ...", as in "the last 7 days" */ tr("dni"), tr("miesięcy")});
    m_from->setFieldName(tr("Początek zakresu"));
    m_to->setFieldName(tr("Koniec zakresu"));
    AccessNames::name(m_lastValue, tr("Liczba ostatnich okresów"));
    AccessNames::name(m_lastUnit, tr("Jednostka okresu"));
    // The fields under their choice, so that the column stays narrow on a small screen; "do"
    // beside its field, so that the group stays short.
    //: End of a period: "to [date]"
    auto *toLabel = new QLabel(tr("do"));
    toLabel->setBuddy(m_to);
    toLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *last = new QHBoxLayout;
    last->addWidget(m_lastValue);
    last->addWidget(m_lastUnit, 1);
    rl->setVerticalSpacing(4);
    rl->addWidget(m_rdAll, 0, 0, 1, 2);
    rl->addWidget(m_rdFromTo, 1, 0, 1, 2);
    rl->addWidget(m_from, 2, 1);
    rl->addWidget(toLabel, 3, 0);
    rl->addWidget(m_to, 3, 1);
    rl->addWidget(m_rdLast, 4, 0, 1, 2);
    rl->addLayout(last, 5, 1);
    rl->setColumnStretch(1, 1);
    column->addWidget(range);
    auto storeRange = [this] {
        // The stored number is 0 for a from-to range, 1 for the last N periods and 2 for all
        // measurements. 2 is also the result while no button is ticked.
        const int mode = m_rdFromTo->isChecked() ? 0 : m_rdLast->isChecked() ? 1 : 2;
        writeKey([&] { ini().write(Keys::ReportTime, mode); });
    };
    // Changing the choice toggles two buttons, the one going off and the one coming on. Only the
    // latter stores, so each change writes the key once.
    for (QRadioButton *b : {m_rdAll, m_rdFromTo, m_rdLast})
        connect(b, &QRadioButton::toggled, this, [storeRange](bool on) {
            if (on)
                storeRange();
        });
    // Only the date goes into the key. A start of 5 March 14:30 is stored as 5 March, and the time
    // lives in the field alone until the panel is filled again.
    connect(m_from, &DateTimeField::dateTimeChanged, this,
            [this](const QDateTime &d) { writeKey([&] { ini().write(Keys::ReportFrom, d.date()); }); });
    connect(m_to, &DateTimeField::dateTimeChanged, this,
            [this](const QDateTime &d) { writeKey([&] { ini().write(Keys::ReportTo, d.date()); }); });
    connect(m_lastValue, &QSpinBox::valueChanged, this,
            [this](int v) { writeKey([&] { ini().write(Keys::ReportLastValue, v); }); });
    connect(m_lastUnit, &QComboBox::currentIndexChanged, this,
            [this](int i) { writeKey([&] { ini().write(Keys::ReportLastTime, i); }); });

    // "Grupowanie pomiarów"
    auto *group = new QGroupBox(tr("Grupowanie pomiarów"));
    auto *gl = new QFormLayout(group);
    gl->setVerticalSpacing(4);
    // Stored by position, 0 for no grouping up to 3 for the maximum. readOptions clamps to the
    // same range, so a new entry needs its upper bound raised there too.
    m_grouping = new QComboBox;
    m_grouping->setObjectName(QStringLiteral("cmBxGrupowanie"));
    m_grouping->addItems(
        {tr("brak grupowania"), tr("wartości średnich"), tr("wartości minimalnych"), tr("wartości maksymalnych")});
    // Also stored by position: 0 day, 1 hour, 2 minute, with the matching clamp in readOptions.
    m_groupPeriod = new QComboBox;
    m_groupPeriod->setObjectName(QStringLiteral("cmBxGrupCzas"));
    //: Aggregation period: one value per day
    m_groupPeriod->addItems({tr("doba"), /*: Aggregation period: one value per hour */ tr("godzina"),
                             /*: Aggregation period: one value per minute */ tr("minuta")});
    // Unlike the two boxes above, this one is stored and looked up by its text, and no signal is
    // connected to it: currentSettings reads it for a run and storeOnClose writes it.
    m_precision = new QComboBox;
    m_precision->setObjectName(QStringLiteral("cmbxPrecyzja"));
    m_precision->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    //: How the values are aggregated (average, minimum, maximum)
    gl->addRow(tr("Rodzaj"), m_grouping);
    //: The period over which values are aggregated (day, hour, minute)
    gl->addRow(tr("Zakres"), m_groupPeriod);
    // The long caption wraps beside its short field rather than taking a row of its own.
    auto *precisionLabel = new QLabel(tr("Precyzja obliczenia średniej"));
    precisionLabel->setWordWrap(true);
    precisionLabel->setBuddy(m_precision);
    gl->addRow(precisionLabel, m_precision);
    // Combo boxes are otherwise read by their value alone.
    AccessNames::name(m_grouping, tr("Rodzaj grupowania"));
    AccessNames::name(m_groupPeriod, tr("Zakres grupowania"));
    AccessNames::name(m_precision, tr("Precyzja obliczenia średniej"));
    column->addWidget(group);
    connect(m_grouping, &QComboBox::currentIndexChanged, this,
            [this](int i) { writeKey([&] { ini().write(Keys::aggregation, i); }); });
    connect(m_groupPeriod, &QComboBox::currentIndexChanged, this,
            [this](int i) { writeKey([&] { ini().write(Keys::aggregationtime, i); }); });
}

// The handlers here change the chart and emit their signal before they write the key, so the
// picture follows the user's choice without waiting for the configuration.
void ReportSettingsPanel::buildChartOptions(QVBoxLayout *column)
{
    // "Info" and the chart options.
    //: Box of facts printed under the chart (statistics, cursor, legend)
    auto *info = new QGroupBox(tr("Info"));
    auto *il = new QGridLayout(info);
    m_unit = new QComboBox;
    m_unit->setObjectName(QStringLiteral("CmBxUnit"));
    // Editable, so the unit need not be one of the listed ones; rememberUnit can add a typed one
    // to the list.
    m_unit->setEditable(true);
    auto *unitLabel = new QLabel(tr("Jednostka"));
    unitLabel->setBuddy(m_unit);
    AccessNames::name(m_unit, tr("Jednostka"));
    il->addWidget(unitLabel, 0, 0);
    il->addWidget(m_unit, 0, 1, 1, 2);
    m_points = new QCheckBox(tr("Pokaż punkty"));
    m_points->setObjectName(QStringLiteral("ChBxPokazPunkty"));
    m_marks = new QCheckBox(tr("Pokaż wartości co"));
    m_marks->setObjectName(QStringLiteral("ChBxPokazWartosciCo"));
    m_drawEvery = new QSpinBox;
    m_drawEvery->setObjectName(QStringLiteral("SpnE"));
    m_drawEvery->setRange(0, 100);
    AccessNames::name(m_drawEvery, tr("Co ile punktów pokazać wartość"));
    //: Show the values under the mouse pointer on the chart
    m_cursor = new QCheckBox(tr("Kursor"));
    m_cursor->setObjectName(QStringLiteral("ChBxKursor"));
    m_legend = new QCheckBox(tr("Legenda"));
    m_legend->setObjectName(QStringLiteral("ChBxLegenda"));
    // Two check boxes a row.
    il->setVerticalSpacing(4);
    il->addWidget(m_points, 1, 0);
    il->addWidget(m_cursor, 1, 1, 1, 2);
    il->addWidget(m_marks, 2, 0, 1, 2);
    il->addWidget(m_drawEvery, 2, 2);
    il->addWidget(m_legend, 3, 0, 1, 3);
    column->addWidget(info);
    // Fires for each typed character as well as for a choice from the list. An empty text hides
    // the axis title instead of leaving an empty one.
    connect(m_unit, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        m_chart.valueTitle = t;
        m_chart.valueTitleVisible = !t.isEmpty();
        Q_EMIT chartChanged();
        writeKey([&] { ini().write(Keys::Unit, t); });
    });
    // The check boxes use clicked, which setChecked does not emit. Loading therefore never runs
    // these handlers, and readOptions has to copy the states the chart needs by itself.
    connect(m_points, &QCheckBox::clicked, this, [this](bool on) {
        Q_EMIT seriesOptionsChanged();
        writeKey([&] { ini().write(Keys::ShowPoint, on); });
    });
    connect(m_marks, &QCheckBox::clicked, this, [this](bool on) {
        Q_EMIT seriesOptionsChanged();
        writeKey([&] { ini().write(Keys::ShowValue, on); });
    });
    // A 0 is turned into 1 by a nested call: setValue(1) re-enters this handler, which emits and
    // stores 1, and the outer call then returns without storing the 0.
    connect(m_drawEvery, &QSpinBox::valueChanged, this, [this](int v) {
        if (v < 1) {
            m_drawEvery->setValue(1); // comes back here with 1
            return;
        }
        Q_EMIT seriesOptionsChanged();
        writeKey([&] { ini().write(Keys::Drawevery, v); });
    });
    connect(m_cursor, &QCheckBox::clicked, this, [this](bool on) {
        m_chart.cursorEnabled = on;
        Q_EMIT chartChanged();
        writeKey([&] { ini().write(Keys::ShowCursor, on); });
    });
    // "Legenda" is the series legend: each series' colour and name above the plot. The mouse's
    // help is the chart's tool tip.
    connect(m_legend, &QCheckBox::clicked, this, [this](bool on) {
        m_chart.legendVisible = on;
        Q_EMIT chartChanged();
        writeKey([&] { ini().write(Keys::ShowSeriesLegend, on); });
    });
}

// The numeric fields listen to textEdited, which only the user's typing emits, so the texts
// readOptions sets do not come back as edits.
void ReportSettingsPanel::buildThresholds(QVBoxLayout *column)
{
    // "Progi"
    //: The alarm thresholds drawn on the chart
    auto *thresholds = new QGroupBox(tr("Progi"));
    auto *tl = new QGridLayout(thresholds);
    m_alarmLo = new QLineEdit(QStringLiteral("0,00"));
    m_alarmLo->setObjectName(QStringLiteral("EdtALarmLo"));
    m_alarmHi = new QLineEdit(QStringLiteral("0,00"));
    m_alarmHi->setObjectName(QStringLiteral("EdtAlarmHi1"));
    // One row a threshold: the tick that shows its line, named by the threshold, then its value
    // and its line's colour.
    //: The lower threshold line
    m_showLo = new QCheckBox(tr("Dolny"));
    m_showLo->setObjectName(QStringLiteral("ChBxAlarmLo"));
    m_showLo->setToolTip(tr("Pokaż alarm dolny na wykresie"));
    AccessNames::name(m_showLo, m_showLo->toolTip());
    //: The upper threshold line
    m_showHi = new QCheckBox(tr("Górny"));
    m_showHi->setObjectName(QStringLiteral("ChBxAlarmHi"));
    m_showHi->setToolTip(tr("Pokaż alarm górny na wykresie"));
    AccessNames::name(m_showHi, m_showHi->toolTip());
    m_colorLo = new QPushButton;
    m_colorLo->setObjectName(QStringLiteral("AlarmColor1"));
    m_colorLo->setToolTip(tr("Kolor progu dolnego"));
    AccessNames::name(m_colorLo, m_colorLo->toolTip());
    m_colorHi = new QPushButton;
    m_colorHi->setObjectName(QStringLiteral("AlarmColor2"));
    m_colorHi->setToolTip(tr("Kolor progu górnego"));
    AccessNames::name(m_colorHi, m_colorHi->toolTip());
    for (QPushButton *b : {m_colorLo, m_colorHi})
        b->setFixedWidth(32);
    AccessNames::name(m_alarmLo, tr("Próg dolny"));
    AccessNames::name(m_alarmHi, tr("Próg górny"));
    tl->setVerticalSpacing(4);
    tl->addWidget(m_showLo, 0, 0);
    tl->addWidget(m_alarmLo, 0, 1);
    tl->addWidget(m_colorLo, 0, 2);
    tl->addWidget(m_showHi, 1, 0);
    tl->addWidget(m_alarmHi, 1, 1);
    tl->addWidget(m_colorHi, 1, 2);
    m_shadeExcursions = new QCheckBox(tr("Zaznacz przekroczenia"));
    m_shadeExcursions->setObjectName(QStringLiteral("ChBxPrzekroczenia"));
    m_shadeExcursions->setToolTip(tr("Zacieniuj na wykresie części serii poza pokazanymi progami"));
    tl->addWidget(m_shadeExcursions, 2, 0, 1, 3);
    m_mktEnergy = new QLineEdit;
    m_mktEnergy->setObjectName(QStringLiteral("EdtMKTEnergy"));
    m_mktEnergy->setToolTip(tr("Energia aktywacji do średniej temperatury kinetycznej (MKT), kJ/mol"));
    auto *mktLabel = new QLabel(tr("Energia aktywacji MKT [kJ/mol]"));
    mktLabel->setBuddy(m_mktEnergy);
    mktLabel->setWordWrap(true);
    AccessNames::name(m_mktEnergy, mktLabel->text());
    tl->addWidget(mktLabel, 3, 0);
    tl->addWidget(m_mktEnergy, 3, 1, 1, 2);
    column->addWidget(thresholds);
    connect(m_shadeExcursions, &QCheckBox::clicked, this, [this](bool on) {
        m_chart.shadeExcursions = on;
        Q_EMIT chartChanged();
        writeKey([&] { ini().write(Keys::ShowExcursions, on); });
    });
    // Stored at each keystroke that leaves a number above zero: typing "83" stores 8 and then 83.
    // Empty text, "0" or a text that does not parse leaves the last stored energy in place.
    connect(m_mktEnergy, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool ok = false;
        const double v = Formats::parseNumber(text, &ok);
        if (ok && v > 0)
            writeKey([&] { ini().write(Keys::MKTActivationEnergy, v); });
    });
    // Shared by both threshold fields. The value goes into m_values, which shownOptions copies,
    // and into the chart, so the two must be set together. While the text does not parse, both
    // keep the last good number.
    auto thresholdEdited = [this](bool low, const QString &text) {
        bool ok = false;
        const double v = Formats::parseNumber(text, &ok);
        if (!ok)
            return; // the run's validation names a value that does not parse
        (low ? m_values.lowerThreshold : m_values.upperThreshold) = v;
        (low ? m_chart.lowerThreshold : m_chart.upperThreshold) = v;
        Q_EMIT chartChanged();
        writeKey([&] { ini().write(low ? Keys::LowerThreshold : Keys::UpperThreshold, v); });
    };
    connect(m_alarmLo, &QLineEdit::textEdited, this, [thresholdEdited](const QString &t) { thresholdEdited(true, t); });
    connect(m_alarmHi, &QLineEdit::textEdited, this,
            [thresholdEdited](const QString &t) { thresholdEdited(false, t); });
    connect(m_showLo, &QCheckBox::clicked, this, [this](bool on) {
        m_chart.showLowerThreshold = on;
        Q_EMIT chartChanged();
        writeKey([&] { ini().write(Keys::ShowLowerThreshold, on); });
    });
    connect(m_showHi, &QCheckBox::clicked, this, [this](bool on) {
        m_chart.showUpperThreshold = on;
        Q_EMIT chartChanged();
        writeKey([&] { ini().write(Keys::ShowUpperThreshold, on); });
    });
    auto pick = [this](bool low) {
        // A reference into m_values, so the assignment below updates the panel's own copy.
        // m_values holds the Windows colour number, while the chart takes a QColor.
        quint32 &c = low ? m_values.lowerThresholdColor : m_values.upperThresholdColor;
        // An invalid colour means that the dialog was cancelled; the threshold, its button and the
        // key then stay as they were.
        const QColor chosen = ModalDialogs::color(ReportChannel::windowsColor(c), this);
        if (!chosen.isValid())
            return;
        c = ReportChannel::toWindowsColor(chosen);
        (low ? m_chart.lowerThresholdColor : m_chart.upperThresholdColor) = chosen;
        paintButton(low ? m_colorLo : m_colorHi, c);
        Q_EMIT chartChanged();
        writeKey([&] { ini().write(low ? Keys::LowerThresholdColor : Keys::UpperThresholdColor, int(c)); });
    };
    connect(m_colorLo, &QPushButton::clicked, this, [pick] { pick(true); });
    connect(m_colorHi, &QPushButton::clicked, this, [pick] { pick(false); });
}

// The two bound fields have no handlers of their own. Their texts are read when "zakres" is
// clicked, which works again while it is already ticked, and by validationInput for a run.
void ReportSettingsPanel::buildAxis(QVBoxLayout *column)
{
    // "Zakres osi pionowej"
    auto *axis = new QGroupBox(tr("Zakres osi pionowej"));
    auto *al = new QGridLayout(axis);
    al->setVerticalSpacing(4);
    m_rdAuto = new QRadioButton(tr("automatycznie"));
    m_rdAuto->setObjectName(QStringLiteral("RdAutoRange"));
    //: Choice of the chart's vertical axis: a range typed in by the user
    m_rdManual = new QRadioButton(tr("zakres"));
    m_rdManual->setObjectName(QStringLiteral("RdManualRange"));
    m_manualMin = new QLineEdit(QStringLiteral("0,00"));
    m_manualMin->setObjectName(QStringLiteral("EdtymanualMin"));
    m_manualMax = new QLineEdit(QStringLiteral("0,00"));
    m_manualMax->setObjectName(QStringLiteral("EdtymanualMax"));
    m_offset = new QLineEdit(QStringLiteral("0,00"));
    m_offset->setObjectName(QStringLiteral("EdtOffset"));
    al->addWidget(m_rdAuto, 0, 0, 1, 4);
    al->addWidget(m_rdManual, 1, 0, 1, 4);
    //: Start of the report's period: "from [date]"
    auto *minLabel = new QLabel(tr("od"));
    minLabel->setBuddy(m_manualMin);
    AccessNames::name(m_manualMin, tr("Dolna granica osi"));
    auto *maxLabel = new QLabel(tr("do"));
    maxLabel->setBuddy(m_manualMax);
    AccessNames::name(m_manualMax, tr("Górna granica osi"));
    auto *marginLabel = new QLabel(tr("margines [%]"));
    marginLabel->setBuddy(m_offset);
    AccessNames::name(m_offset, tr("Margines osi [%]"));
    al->addWidget(minLabel, 2, 0);
    al->addWidget(m_manualMin, 2, 1);
    al->addWidget(maxLabel, 2, 2);
    al->addWidget(m_manualMax, 2, 3);
    al->addWidget(marginLabel, 3, 0, 1, 2);
    al->addWidget(m_offset, 3, 2, 1, 2);
    column->addWidget(axis);
    connect(m_rdAuto, &QRadioButton::clicked, this, [this] {
        writeKey([&] { ini().write(Keys::ResizeLimit, 0); });
        m_chart.setValueAutomatic();
        Q_EMIT chartChanged();
    });
    connect(m_rdManual, &QRadioButton::clicked, this, &ReportSettingsPanel::manualRangeClicked);
    // Waits for editingFinished, that is Enter or loss of focus, because marginEdited opens
    // message boxes that would otherwise interrupt the typing.
    connect(m_offset, &QLineEdit::editingFinished, this, &ReportSettingsPanel::marginEdited);
}

void ReportSettingsPanel::readOptions()
{
    // Holds back the writes only. The unit box and the spin box still emit chartChanged and
    // seriesOptionsChanged as their values change, so a receiver may be called while the later
    // controls are not yet filled.
    m_reading = true;
    const TinifilePlus &c = ini();
    const QDateTime now = QDateTime::currentDateTime();
    const ReportSettings s = ReportSettings::load(c, now);
    m_values = ChartSettings::load(c);
    // Only the call that passes true has an effect: a ticked button of an exclusive group cannot
    // be unticked directly, it goes off when another one is ticked. The order of the three calls
    // therefore does not matter.
    m_rdFromTo->setChecked(s.effectiveRangeMode() == ReportSettings::FromTo);
    m_rdLast->setChecked(s.effectiveRangeMode() == ReportSettings::LastN);
    m_rdAll->setChecked(s.effectiveRangeMode() == ReportSettings::All);
    m_from->setDateTime(s.from);
    m_to->setDateTime(s.to);
    m_lastValue->setValue(s.lastValue);
    m_lastUnit->setCurrentIndex(s.lastUnit);
    // A stored number outside the list is brought to its nearest end: 7 becomes 3, the maximum,
    // and -2 becomes 0, no grouping. An index out of range would leave the box without a choice.
    m_grouping->setCurrentIndex(qBound(0, s.aggregation, 3));
    m_groupPeriod->setCurrentIndex(qBound(0, s.aggregationTime, 2));
    // A stored text that is not in the list, such as "5", gives -1 here and falls back to position
    // 1, the entry "1".
    const int p = int(m_precision->findText(s.precision));
    m_precision->setCurrentIndex(p >= 0 ? p : 1);

    bool ok = false;
    // Without a readable list of units the box offers temperature and humidity, so it is not left
    // empty.
    m_units = Startup::unitList(AppContext::instance().folders.dataFolder, &ok);
    if (!ok)
        m_units = QStringList{tr("Temperatura [°C]"), tr("Wilgotność [%RH]")};
    // Emptying and refilling the box emits currentTextChanged with an empty text and then with the
    // first entry. Only m_reading keeps these passing values out of the unit key; setCurrentText
    // then brings back the loaded unit, listed or not.
    m_unit->clear();
    m_unit->addItems(m_units);
    m_unit->setCurrentText(s.unit);
    m_chart.valueTitle = s.unit;
    m_chart.valueTitleVisible = !s.unit.isEmpty();

    m_points->setChecked(m_values.showPoint);
    // The shading and the series legend are read from the configuration directly, not through
    // m_values. Each tick is then copied to the chart, since setChecked does not run the clicked
    // handler.
    m_shadeExcursions->setChecked(c.read(Keys::ShowExcursions));
    m_chart.shadeExcursions = m_shadeExcursions->isChecked();
    m_mktEnergy->setText(Formats::formatGeneral(report::ReportExcursions::activationEnergy(c)));
    m_marks->setChecked(m_values.showValue);
    m_drawEvery->setValue(m_values.drawEvery);
    m_cursor->setChecked(m_values.showCursor);
    m_chart.cursorEnabled = m_values.showCursor;
    m_legend->setChecked(c.read(Keys::ShowSeriesLegend));
    m_chart.legendVisible = m_legend->isChecked();
    m_alarmLo->setText(Formats::formatGeneral(m_values.lowerThreshold));
    m_alarmHi->setText(Formats::formatGeneral(m_values.upperThreshold));
    m_showLo->setChecked(m_values.showLowerThreshold);
    m_showHi->setChecked(m_values.showUpperThreshold);
    m_values.applyThresholds(m_chart);
    paintButton(m_colorLo, m_values.lowerThresholdColor);
    paintButton(m_colorHi, m_values.upperThresholdColor);
    // No button stands for scaling to the thresholds: "automatycznie" is ticked for it as well.
    // This flag keeps the difference that the two buttons cannot show, and nothing but loading
    // sets it here.
    m_scaleToThresholds = m_values.resizeLimit == ChartSettings::ScaleToThresholds;
    m_rdManual->setChecked(m_values.resizeLimit == ChartSettings::Manual);
    m_rdAuto->setChecked(m_values.resizeLimit != ChartSettings::Manual);
    m_manualMin->setText(Formats::formatGeneral(m_values.ymanualMin));
    m_manualMax->setText(Formats::formatGeneral(m_values.ymanualMax));
    m_offset->setText(Formats::formatGeneral(m_values.offset));
    // setText does not emit editingFinished, so marginEdited does not run and the chart has to be
    // given the margin here.
    m_chart.marginPercent = m_values.offset;
    // Stays last: a control filled after this would write its loaded value back to the
    // configuration.
    m_reading = false;
}

void ReportSettingsPanel::storeOnClose()
{
    ini().write(Keys::Precision, m_precision->currentText());
}

ReportSettings ReportSettingsPanel::currentSettings() const
{
    // Starts from the stored settings so that fields without a control in this panel still have
    // values; what the controls hold then replaces the rest, including a precision not yet stored.
    ReportSettings s = ReportSettings::load(ini(), QDateTime::currentDateTime());
    // The controls hold the time of day too, which the stored dates lack.
    s.rangeMode = m_rdFromTo->isChecked() ? ReportSettings::FromTo
                  : m_rdLast->isChecked() ? ReportSettings::LastN
                                          : ReportSettings::All;
    s.from = m_from->dateTime();
    s.to = m_to->dateTime();
    s.lastValue = m_lastValue->value();
    s.lastUnit = m_lastUnit->currentIndex();
    s.aggregation = m_grouping->currentIndex();
    s.aggregationTime = m_groupPeriod->currentIndex();
    s.precision = m_precision->currentText();
    s.unit = m_unit->currentText();
    return s;
}

// Passes the raw texts, not the numbers in m_values. After "abc" is typed as a threshold, m_values
// still holds the last good number, and only the text lets the validation notice the entry.
ValidationInput ReportSettingsPanel::validationInput() const
{
    ValidationInput in;
    in.lowerThresholdText = m_alarmLo->text();
    in.lowerThresholdTicked = m_showLo->isChecked();
    in.upperThresholdText = m_alarmHi->text();
    in.upperThresholdTicked = m_showHi->isChecked();
    in.rangeMode = m_rdFromTo->isChecked() ? ReportSettings::FromTo
                   : m_rdLast->isChecked() ? ReportSettings::LastN
                                           : ReportSettings::All;
    in.from = m_from->dateTime();
    in.to = m_to->dateTime();
    in.manualAxis = m_rdManual->isChecked();
    in.manualMinText = m_manualMin->text();
    in.manualMaxText = m_manualMax->text();
    in.offsetText = m_offset->text();
    return in;
}

// The tick handlers do not update m_values, so the ticks are taken from the boxes here. The
// threshold values and colours come from m_values, which their handlers keep current.
ChartSettings ReportSettingsPanel::shownOptions() const
{
    ChartSettings shown = m_values;
    shown.showLowerThreshold = m_showLo->isChecked();
    shown.showUpperThreshold = m_showHi->isChecked();
    shown.showPoint = m_points->isChecked();
    shown.showValue = m_marks->isChecked();
    // The box can still hold 0: it starts at 0, and loading a 0 changes nothing, so the handler
    // that raises it to 1 never fires.
    shown.drawEvery = std::max(1, m_drawEvery->value());
    return shown;
}

// Scaling to the thresholds comes before "zakres" here, the reverse of storedAxisMode. With the
// flag set and "zakres" ticked, this gives ScaleToThresholds and storedAxisMode gives Manual, so
// the two cannot stand in for each other.
int ReportSettingsPanel::axisMode() const
{
    return m_scaleToThresholds       ? ChartSettings::ScaleToThresholds
           : m_rdManual->isChecked() ? ChartSettings::Manual
                                     : ChartSettings::Automatic;
}

int ReportSettingsPanel::storedAxisMode() const
{
    // "ResizeLimit" is written as 0 for "automatycznie", then 1 for scale-to-thresholds, then 2
    // for "zakres"; the last write stands, so "zakres" wins over scale-to-thresholds.
    return m_rdManual->isChecked() ? ChartSettings::Manual
           : m_scaleToThresholds   ? ChartSettings::ScaleToThresholds
                                   : ChartSettings::Automatic;
}

bool ReportSettingsPanel::legendShown() const
{
    return m_legend->isChecked();
}

// Stops at the first failure: when the start field returns false, the end field is not committed
// at all.
bool ReportSettingsPanel::commitDates()
{
    return m_from->commit() && m_to->commit();
}

QString ReportSettingsPanel::unit() const
{
    return m_unit->currentText();
}

// The box gains an entry only when addIfNew reports the unit as new, so a repeated unit is not
// listed twice. A failed write is caught here and does not reach the caller.
void ReportSettingsPanel::rememberUnit(const QString &unit)
{
    try {
        if (UnitList::addIfNew(m_units, unit, AppContext::instance().folders.dataFolder))
            m_unit->addItem(unit);
    } catch (const std::exception &) {
        m_unit->addItem(unit); // shown in the list even when "desc.txt" cannot be written
    }
}

// Changes the tick and the chart's flag only. No key is written and chartChanged is not emitted,
// so the stored choice stays and redrawing is left to the caller. The blocker also keeps the box's
// other signals, such as toggled, from going out.
void ReportSettingsPanel::setCursorShown(bool on)
{
    const QSignalBlocker block(m_cursor);
    m_cursor->setChecked(on);
    m_chart.cursorEnabled = on;
}

// An empty field changes nothing. Text that does not parse sets the margin to 0 but leaves the
// stored key alone. Only a number from 0 to 100 is stored and announced by chartChanged.
void ReportSettingsPanel::marginEdited()
{
    const QString text = m_offset->text();
    if (text.isEmpty())
        return;
    bool ok = false;
    const double v = Formats::parseNumber(text, &ok);
    if (!ok) {
        m_values.offset = 0;
        m_chart.marginPercent = 0;
        showMessage(tr("Błędna wartość offsetu"));
        return;
    }
    m_values.offset = v;
    // Both ends are allowed, so 0 and 100 pass. For 120 the message appears, and the chart and the
    // key keep the previous margin.
    if (v < 0 || v > 100) {
        showMessage(tr("Offset musi być liczbą z zakresu 0-100"));
        return;
    }
    m_chart.marginPercent = v;
    writeKey([&] { ini().write(Keys::Offset, v); });
    m_chart.undoZoom();
    Q_EMIT chartChanged();
}

// With 2 and 8 in the fields, the chart's range becomes 2 to 8, and both bounds and the manual
// mode are stored. If a bound fails to parse or the order is wrong, the chart stays fixed at the
// range it had when "zakres" was clicked.
void ReportSettingsPanel::manualRangeClicked()
{
    m_chart.setValueRange(m_chart.valueMin(), m_chart.valueMax()); // no longer automatic
    Formats::useLanguageDecimalMark();
    bool okMin = false, okMax = false;
    const double mn = Formats::parseNumber(m_manualMin->text(), &okMin);
    // The lower bound is stored on its own, before the upper one is looked at: with 2 and an
    // unreadable upper bound, 2 is kept and only the upper bound is reported.
    if (okMin) {
        m_values.ymanualMin = mn;
        writeKey([&] { ini().write(Keys::ymanualMin, mn); });
    } else {
        showMessage(tr("Błędna wartość zakresu dolnego"));
    }
    const double mx = Formats::parseNumber(m_manualMax->text(), &okMax);
    if (!okMax)
        showMessage(tr("Błędna wartość zakresu górnego"));
    // The upper bound has to be strictly greater; 5 and 5 would give an axis without height and is
    // refused with a message.
    const bool ordered = okMin && okMax && mx > mn;
    if (okMin && okMax && !ordered)
        showMessage(tr("Zakres górny musi byc wyższy od dolnego"));
    if (!ordered) {
        // Emitted although the bounds were refused, because the chart has already left its
        // automatic range above. The mode key is not written on this path, so the next loading
        // brings back the mode stored before.
        Q_EMIT chartChanged();
        return;
    }
    if (m_rdManual->isChecked())
        writeKey([&] { ini().write(Keys::ResizeLimit, 2); });
    m_values.ymanualMax = mx;
    m_chart.setValueRange(mn, mx);
    writeKey([&] {
        ini().write(Keys::ymanualMin, mn);
        ini().write(Keys::ymanualMax, mx);
    });
    Q_EMIT chartChanged();
}
