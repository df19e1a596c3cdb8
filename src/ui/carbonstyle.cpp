/*
 * Gives the whole application a dark look in two layers: a proxy over the Fusion style that adds
 * visible outlines to check boxes and radio buttons and sets the password character, and a palette
 * that colours everything else. applyCarbonStyle() installs the style and then the palette. If
 * Fusion cannot be created, neither is applied.
 */
#include "ui/carbonstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Fusion outlines check boxes and radio buttons with a shade of the window colour, which on a
// dark palette leaves an unticked box all but invisible. This draws a light outline over them.
// Password fields show each character as "*" (the only fields that ask for the mask character).
class CarbonStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // Fusion paints first and the outline goes on top; the empty brush leaves the tick or dot
        // underneath untouched.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        const bool box = element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck;
        if (!box && element != PE_IndicatorRadioButton)
            return;
        // The painter belongs to the caller, so the pen, brush and antialiasing set here must not
        // leak into what is drawn next.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
        const bool enabled = option->state & State_Enabled;
        painter->setPen(QPen(enabled ? QColor(0x9a, 0x9d, 0xa3) : QColor(0x5a, 0x5c, 0x60), 1));
        painter->setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height. A 13 by
        // 13 indicator is therefore drawn as 12 by 12, which covers pixels 0 to 12 and stays
        // inside.
        const QRect r = option->rect.adjusted(0, 0, -1, -1);
        if (box)
            painter->drawRect(r);
        else
            painter->drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
    }
};

} // namespace

void applyCarbonStyle(QApplication &app)
{
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion)
        return; // runs unstyled
    // The proxy takes ownership of the Fusion style and the application that of the proxy, so
    // neither is deleted here.
    app.setStyle(new CarbonStyle(fusion));

    const QColor window(0x2b, 0x2d, 0x30);
    const QColor base(0x1e, 0x1f, 0x21);
    const QColor alternate(0x33, 0x35, 0x39);
    const QColor text(0xe6, 0xe6, 0xe6);
    const QColor disabledText(0x80, 0x82, 0x86);
    const QColor button(0x38, 0x3a, 0x3e);
    const QColor highlight(0x3d, 0x8e, 0xc9);

    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, alternate);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xff, 0x60, 0x60));
    p.setColor(QPalette::Link, highlight.lighter(130));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    // The four frame shades derive from the button colour and move with it: from its brightness of
    // 62, lighter(140) gives about 87 and darker(160) about 39.
    p.setColor(QPalette::Light, button.lighter(140));
    p.setColor(QPalette::Midlight, button.lighter(120));
    p.setColor(QPalette::Mid, button.darker(120));
    p.setColor(QPalette::Dark, button.darker(160));
    p.setColor(QPalette::Shadow, Qt::black);
    // setColor() without a group sets the active, inactive and disabled colours alike, so the
    // disabled ones have to be overridden after the calls above.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, disabledText);
    // A disabled input field takes the window's colour and so blends into its surroundings.
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    app.setPalette(p);
}
