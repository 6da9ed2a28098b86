// The icon catalogue of the design data module: 60 icons of 16×16 pixels in
// a fixed order (forms take their button pictures from the shared list by
// position), each drawn from a symbol on a coloured ground. Numbers must
// never be reordered; new icons are only added at the end.
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QGridLayout>

#include "components/design/datadesign.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"

namespace mv::comp {

namespace {

// One row of the catalogue. The members point at string literals, so they stay valid for the whole
// run and nothing here owns or frees them.
struct Icon {
    // German text in UTF-8. DesignIconMeaning hands it out, and the template form shows it beside
    // the picture.
    const char* meaning;
    const char* symbol;    // drawn when the font has it
    const char* fallback;  // else these letters
    // Written as 0xRRGGBB with the top byte left at zero. drawIcon reads it through
    // QColor::fromRgb, which ignores that byte and gives an opaque colour.
    QRgb color;
};

const Icon kIcons[] = {
    {"Beispielbild der Kopfzeile", "\u25C6", "B", 0x3A566B},
    {"Ansicht / Auswahl aktualisieren", "\u21BB", "A", 0x2E8B57},
    {"Aktion best\u00E4tigen / \u00DCbernehmen", "\u2714", "OK", 0x2E8B57},
    {"Aktion abbrechen", "\u2716", "X", 0xC0392B},
    {"Neu", "\u271A", "+", 0x2E8B57},
    {"Auswahlliste anzeigen", "\u2630", "L", 0x2F5F9F},
    {"Liste zur Auswahl \u00F6ffnen", "\u25A4", "L", 0x2F5F9F},
    {"Daten l\u00F6schen", "\u2718", "-", 0xC0392B},
    {"Dokumente drucken oder per E-Mail versenden", "\u2399", "D", 0x555555},
    {"Neue oder ge\u00E4nderte Daten speichern", "\u25A3", "S", 0x1F4E8C},
    {"Daten kopieren", "\u2750", "K", 0x2F5F9F},
    {"Kopieren", "\u2750", "K", 0x5A7FA8},
    {"Werte oder Auswahl zuweisen", "\u21E8", ">", 0x2E8B57},
    {"Gew\u00E4hlte Aufgabe / Termin bearbeiten", "\u270E", "E", 0xB8860B},
    {"Werte berechnen", "\u2211", "=", 0x1F4E8C},
    {"Berechnet die statistischen Werte", "\u03A3", "S", 0x6A3D9A},
    {"Mit ausgew\u00E4hlten Auftragspositionen neuen Auftrag erzeugen", "\u21F2", "N", 0x2E8B57},
    {"Pr\u00FCft die Verf\u00FCgbarkeit", "\u2713", "V", 0x1F7A4D},
    {"Dokument / Datei \u00F6ffnen", "\u25A0", "O", 0xB8860B},
    {"Arbeitsplan aus einem zu w\u00E4hlenden Artikel \u00FCbernehmen", "\u2692", "AP", 0x555555},
    {"Artikel aus Liste einf\u00FCgen", "\u2795", "A+", 0x2E8B57},
    {"Erzeugen eines Fertigungsauftrags aus den ausgew\u00E4hlten Positionen.", "\u2699", "FA", 0x8B4513},
    {"Erzeugen einer Bestellung (Einkauf) aus den ausgew\u00E4hlten Positionen", "\u26DF", "B", 0x1F4E8C},
    {"Erzeugen einer weiteren Abrufposition von diesem Mengenkontrakt in oben gew\u00E4hlten Abrufauftrag", "\u21B3", "AB", 0x2F5F9F},
    {"In die Zeiterfassung wechseln", "\u231A", "Z", 0x6A3D9A},
    {"\u00DCbersicht \u00FCber Lieferungen anzeigen", "\u26DF", "LS", 0x8B4513},
    {"\u00DCbersicht \u00FCber Rechnungen anzeigen", "\u20AC", "R", 0x1F7A4D},
    {"Dokumentenablage \u00F6ffnen / schlie\u00DFen", "\u25A7", "DA", 0xB8860B},
    {"Zeigt die History an", "\u231B", "H", 0x555555},
    {"Preise / Definitionen im Einkauf bearbeiten", "\u20AC", "P", 0xB8860B},
    {"Lieferantenbewertung", "\u2605", "LB", 0xD4A017},
    {"Auftrag -> Synchronisierung mit ZorIrevu", "\u21C4", "SY", 0x2F5F9F},
    {"Anzeige in der vergr\u00F6\u00DFerten Ansicht", "\u2922", "Z", 0x2F5F9F},
    {"\u00D6ffnet einen Dialog zur Eingabe von Inventurdaten", "\u2637", "I", 0x8B4513},
    {"Lagerdaten des ausgew\u00E4hlten Teil / Material anzeigen", "\u25A6", "LG", 0x1F4E8C},
    {"Vorheriger Datensatz", "\u25C0", "<", 0x2F5F9F},
    {"N\u00E4chster Datensatz", "\u25B6", ">", 0x2F5F9F},
    {"Erster Datensatz", "\u23EE", "|<", 0x2F5F9F},
    {"Letzter Datensatz", "\u23ED", ">|", 0x2F5F9F},
    {"\u00D6ffnet das Auftragsformular", "\u2197", "AU", 0x1F4E8C},
    {"Wareneingang verbuchen", "\u2B07", "WE", 0x2E8B57},
    {"Kalender \u00F6ffnen", "\u2637", "K", 0xC0392B},
    {"Aus Zwischenablage einf\u00FCgen", "\u2398", "V", 0x5A7FA8},
    {"Markierte Materialien -> Materialtyp aus ProFirst zuweisen.", "\u21E2", "MT", 0x6A3D9A},
    {"Markierte Materialien -> Materialien in ProFirst eintragen/aktualisieren.", "\u21E5", "MP", 0x6A3D9A},
    {"Email versenden", "\u2709", "@", 0x1F4E8C},
    {"Internetseite aufrufen", "\u2641", "W", 0x2E8B57},
    {"Kontakte aufrufen", "\u263A", "KO", 0xB8860B},
    {"Filtereinstellungen ausblenden", "\u25B2", "F", 0x555555},
    {"L\u00E4dt die Flagge aus einer Datei", "\u2691", "FL", 0xC0392B},
    {"Neuer Eintrag - gleiche Ebene", "\u2193", "N", 0x2E8B57},
    {"Neuer Untereintrag", "\u21B3", "NU", 0x2E8B57},
    {"Untereintrag ausschneiden", "\u2702", "AS", 0xC0392B},
    {"Einf\u00FCgen", "\u2398", "E", 0x2E8B57},
    {"Liste Artikel", "\u2630", "AR", 0x1F4E8C},
    {"Liste Material", "\u2630", "MA", 0x8B4513},
    {"Telefonieren", "\u260E", "T", 0x2E8B57},
    {"Filter zur\u00FCcksetzen", "\u21BA", "FR", 0xC0392B},
    {"Dokument archivieren", "\u25A7", "AR", 0xB8860B},
    {"Ordner \u00F6ffnen", "\u25AD", "O", 0xD4A017},
};

// Taken from the table itself, so an appended row is counted without another edit. With the rows
// above it is 60, and valid numbers run from 0 to 59.
constexpr int kIconCount = int(sizeof(kIcons) / sizeof(kIcons[0]));

// Paints one row: first the rounded ground, then the white sign on top of it. It creates a QPixmap
// and asks for font metrics, so the GUI application object must exist before the call.
QPixmap drawIcon(const Icon& icon)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined content. Without this fill the four corners outside the rounded
    // rectangle would show leftover pixels.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor base = QColor::fromRgb(icon.color);
    // Vertical gradient from a lighter tone at the top to the row's own colour at the bottom. For
    // 0x2E8B57 the brightness is 0x8B = 139, so the top gets about 187 and the outline, darkened
    // by 140 percent, about 99.
    QLinearGradient g(0, 0, 0, 16);
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(1, base);
    p.setBrush(g);
    p.setPen(QPen(base.darker(140), 1));
    // The half pixel offset centres the one pixel wide outline on the outer pixel row. It then
    // covers 0 to 1 and 15 to 16 and is neither blurred over two pixels nor cut off at the edge.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f(QStringLiteral("DejaVu Sans"));
    const QString symbol = QString::fromUtf8(icon.symbol);
    // Only the first UTF-16 unit is tested. That is enough for this table, where each symbol is a
    // single unit, but a symbol beyond U+FFFF would take two. It also means that a symbol must not
    // be empty.
    const bool hasSymbol = QFontMetrics(f).inFont(symbol.at(0));
    const QString text = hasSymbol ? symbol : QString::fromUtf8(icon.fallback);
    // Two-letter fallbacks such as "OK" or "AP" get 8 pixels so that they fit the 16 pixel square.
    // A symbol or a single letter gets 11.
    f.setPixelSize(text.size() > 1 ? 8 : 11);
    // Only the fallback letters are bold; a symbol keeps the normal weight.
    f.setBold(!hasSymbol);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
    return pm;
}

} // namespace

// Looks up the text for an icon number. 0 gives the first row and 59 the last, while -1 or 60
// gives a null QString, so callers may pass an unchecked number.
QString DesignIconMeaning(int n)
{
    return n >= 0 && n < kIconCount ? QString::fromUtf8(kIcons[n].meaning) : QString();
}

// Builds a form that shows the whole catalogue, one grid row per icon with picture, meaning and a
// sample button. The form has no parent, so the caller takes ownership; the widgets made here are
// its children and go with it.
QWidget* CreateDesignTemplateForm()
{
    auto* form = new mv::vcl::Form();
    form->setClassName(QStringLiteral("T_FrmDesign"));
    form->setObjectName(QStringLiteral("FrmDesign"));
    form->setCaption(QStringLiteral("Formular f\u00FCr Designs"));
    auto* layout = new QVBoxLayout(form);
    auto* text = new QLabel(
        QStringLiteral("Die Bilder werden fortlaufend nach dem Muster c_x_y_{fortlaufende Nummer} benannt "
                       "(c = Farbe, x = Breite, y = H\u00F6he). Die Nummern d\u00FCrfen nicht umsortiert und "
                       "Bilder nicht gel\u00F6scht werden; es d\u00FCrfen nur Bilder hinzugef\u00FCgt werden. Die "
                       "Bilder werden zur Laufzeit in eine Bildliste des Design-Datenmoduls eingelesen."),
        form);
    text->setObjectName(QStringLiteral("lblErklaerung"));
    text->setWordWrap(true);
    layout->addWidget(text);
    // Created without a parent. The addLayout call below hands it to the outer layout, which then
    // owns it.
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // The icon number also serves as grid row and as suffix of the object names, so number 7 sits
    // in row 7 as c_16_16_7, lblBild7 and btnBeispiel7.
    for (int n = 0; n < kIconCount; ++n) {
        // Drawn once per icon and used for both the label and the button, so the two show the same
        // picture.
        const QPixmap pm = drawIcon(kIcons[n]);
        auto* image = new QLabel(form);
        image->setObjectName(QStringLiteral("c_16_16_") + QString::number(n));
        mv::vcl::setComponentClassName(image, QStringLiteral("TImage"));
        image->setPixmap(pm);
        auto* meaning = new QLabel(DesignIconMeaning(n), form);
        meaning->setObjectName(QStringLiteral("lblBild") + QString::number(n));
        auto* sample = new QPushButton(QIcon(pm), QString(), form);
        sample->setObjectName(QStringLiteral("btnBeispiel") + QString::number(n));
        mv::vcl::setComponentClassName(sample, QStringLiteral("TAdvGlowButton"));
        grid->addWidget(image, n, 0);
        grid->addWidget(meaning, n, 1);
        grid->addWidget(sample, n, 2);
    }
    return form;
}

} // namespace mv::comp
