// The location, type and category dialogs and the three selection dialogs.
#include "stock/lagerorte/lagerortdialoge.h"

#include "core/forms/knopfzeile.h"
#include "stock/lagerorte/fensterhilfen.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "stock/daten/datalager.h"
#include "partners/daten/kundenwahl.h"
#include "partners/daten/lieferantenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Shown by all three edit dialogs when a required field is blank; refusals by the stock module
// have their own texts.
const QString kBitteWert = QStringLiteral("Bitte geben sie einen gültigen Wert ein!");

using lagerorte_intern::fehlerBox;

// An empty style sheet takes the red away again, so the label falls back to its inherited look.
// Any other style set on the label is lost in both cases.
void rot(QLabel* l, bool an)
{
    l->setStyleSheet(an ? QStringLiteral("color: red") : QString());
}

// Fills the header and hands back the grid the constructor puts its controls into. The grid is
// installed on pnlContent by its own constructor, and a widget takes just one layout, so call this
// once per dialog.
QGridLayout* inhalt(TqvDialogPanels& d, const QString& titel, const QString& text)
{
    d.pnlHeader->SetTitle(titel);
    d.pnlHeader->SetCaption(text);
    d.pnlContent->SetCaption(QString());
    auto* g = new QGridLayout(d.pnlContent);
    g->setContentsMargins(12, 12, 12, 12);
    return g;
}

QLabel* beschriftung(QWidget* eltern, const char* name, const QString& text)
{
    return benannt(new QLabel(text, eltern), name);
}

// Read-only still lets the field take the focus and key presses, which the F8 filter depends on.
// The text changes through setText from the code.
QLineEdit* nurLesen(QWidget* eltern, const char* name)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    e->setReadOnly(true);
    return e;
}

// F8 in a read-only field presses its selection button
class F8Filter : public QObject {
public:
    // The field is the parent and so owns the filter. The button is merely pointed to and has to
    // live as long as the field; here both are children of the same panel.
    F8Filter(QObject* eltern, QPushButton* knopf) : QObject(eltern), m_knopf(knopf) {}
    // Returning true swallows F8 so the field never sees it; other events pass on unchanged.
    // click() takes the same path as the mouse and does nothing while the button is disabled.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
            m_knopf->click();
            return true;
        }
        return false;
    }

private:
    QPushButton* m_knopf;
};

void f8(QLineEdit* feld, QPushButton* knopf)
{
    feld->installEventFilter(new F8Filter(feld, knopf));
}

// Windows colour value 00BBGGRR <-> QColor
QColor farbe(int wert)
{
    // Red sits in the lowest byte, the reverse of the usual RRGGBB. 255 gives pure red, 16711680
    // (0xFF0000) pure blue and 16777215 white. Bits above the third byte are ignored.
    return QColor(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF);
}
int farbwert(const QColor& c)
{
    // The inverse of farbe: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. Alpha is
    // dropped, as the stored number has no place for it.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}



// a picked partner: its number and search name
template <class T>
bool partnerUebernehmen(const std::optional<T>& gewaehlt, int& nr, QString& name)
{
    // Without a choice nr and name stay as they were and the result is false, so a cancelled
    // selection changes nothing. T needs a Nummer() method and a Suchname member.
    if (gewaehlt) {
        nr = gewaehlt->Nummer();
        name = gewaehlt->Suchname;
    }
    return gewaehlt.has_value();
}

} // namespace

// --- location ---------------------------------------------------------------------------------

TFrmLagerortEdit::TFrmLagerortEdit(QWidget* owner, TLagerortSatz* Satz)
    : TqvCustomEditDialog(owner), m_satz(Satz), m_lagertyp(Satz->LAGERTYP)
{
    // Satz must not be null, as the initialiser list already reads it, and it has to outlive the
    // dialog. The type number is kept in a copy, so picking another type leaves the row alone
    // until OK.
    setObjectName(QStringLiteral("FrmLagerortEdit"));
    setClassName(QStringLiteral("TFrmLagerortEdit"));
    setCaption(QStringLiteral("Lagerort"));
    QGridLayout* g = inhalt(*this, QStringLiteral("Lagerort neu erstellen oder bearbeiten"),
                            QStringLiteral("Erstellen sie hier einen neuen Lagerort oder ändern sie einen bestehenden"));
    lblBezeichnung = beschriftung(pnlContent, "lblBezeichnung", QStringLiteral("Bezeichnung"));
    edBezeichnung = benannt(new QLineEdit(Satz->LAGERORT, pnlContent), "edBezeichnung");
    lblLagertyp = beschriftung(pnlContent, "lblLagertyp", QStringLiteral("Lagertyp"));
    edLagertyp = nurLesen(pnlContent, "edLagertyp");
    // The field shows the name stored in the row while m_lagertyp holds the number. The two belong
    // together and are later changed as a pair in Lagertyp_Setzen.
    edLagertyp->setText(Satz->LCK_LAGERTYP_BEZEICHNUNG);
    btnLagertypAuswahl =
        fensterbau::knopf(pnlContent, QStringLiteral("btnLagertypAuswahl"), QStringLiteral("Auswahl (F8)"));
    cbVerfuegbar = benannt(new QCheckBox(QStringLiteral("Verfügbar"), pnlContent), "cbVerfuegbar");
    cbVerfuegbar->setChecked(Satz->VERFUEGBAR == QLatin1String("J"));
    g->addWidget(lblBezeichnung, 0, 0);
    g->addWidget(edBezeichnung, 0, 1, 1, 2);
    g->addWidget(lblLagertyp, 1, 0);
    g->addWidget(edLagertyp, 1, 1);
    g->addWidget(btnLagertypAuswahl, 1, 2);
    g->addWidget(cbVerfuegbar, 2, 1);
    g->setRowStretch(3, 1);
    f8(edLagertyp, btnLagertypAuswahl);
    connect(btnLagertypAuswahl, &QPushButton::clicked, this, [this] { Lagertyp_Auswaehlen(); });
    // textEdited fires for typing by the user, not for setText. The first keystroke clears both
    // marks; the next OK sets them anew.
    connect(edBezeichnung, &QLineEdit::textEdited, this, [this] {
        rot(lblBezeichnung, false);
        rot(lblLagertyp, false);
    });
}

// Works on local copies, starting from the present number. The dialog takes them over just when
// the selection reports true, so a cancelled pick keeps both the number and the text.
void TFrmLagerortEdit::Lagertyp_Auswaehlen()
{
    int nr = m_lagertyp;
    QString name;
    if (_Lagertyp_Auswahl(nr, name))
        Lagertyp_Setzen(nr, name);
}

void TFrmLagerortEdit::Lagertyp_Setzen(int Nummer, const QString& Bezeichnung)
{
    m_lagertyp = Nummer;
    edLagertyp->setText(Bezeichnung);
    rot(lblLagertyp, false);
}

// Checks first, writes last: each failed check returns before the row is touched and without a
// modal result, so the dialog stays open with the input intact.
void TFrmLagerortEdit::Action_OkExecute()
{
    const QString name = edBezeichnung->text();
    // A type needs both a visible name and a number that is not negative; 0 passes. One label is
    // marked at a time, the name first: with both fields blank just "Bezeichnung" turns red, and
    // the type is marked once a name is there.
    if (name.trimmed().isEmpty() || edLagertyp->text().trimmed().isEmpty() || m_lagertyp < 0) {
        rot(lblBezeichnung, name.trimmed().isEmpty());
        rot(lblLagertyp, !name.trimmed().isEmpty());
        fehlerBox(kBitteWert);
        return;
    }
    try {
        // The parent number goes along because a name has to be unique within its level, not in
        // the whole tree. -2 and -1 refuse the name, every other result lets it through. The name
        // is passed as typed, untrimmed, which is also how it is stored below.
        switch (_dataLager->_Lagerort_Bezeichnung_Pruefen(m_satz->NUMMER, m_satz->OBERNUMMER, name)) {
        case -2:
            fehlerBox(QStringLiteral("Ein Lagerort mit der Bezeichnung \"%1\" Ist in dieser Ebene bereits vorhanden")
                          .arg(name));
            return;
        case -1:
            fehlerBox(QStringLiteral("Fehlende oder ungültige Bezeichnung für \"Lagerort\""));
            return;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // A fault during the check counts as a refusal: it is reported and the row stays as it
        // was, since the uniqueness of the name is then unknown.
        _Fehlermeldung(QStringLiteral("TFrmLagerortEdit.FormHandlerDataValidate()"),
                                    QStringLiteral("Problem beim Prüfen der Bezeichnung."), datenzugriff::fehlerText(e), &e);
        return;
    }
    // From here on nothing can refuse the input, so the row gets all its values together. Number
    // and name of the type are written as a pair, so the caller can show the row without reading
    // it again.
    m_satz->VERFUEGBAR = cbVerfuegbar->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    m_satz->LAGERORT = name;
    m_satz->LAGERTYP = m_lagertyp;
    m_satz->LCK_LAGERTYP_BEZEICHNUNG = edLagertyp->text();
    setModalResult(mv::vcl::mrOk);
}

// --- type -------------------------------------------------------------------------------------

TFrmLagerTypEdit::TFrmLagerTypEdit(QWidget* owner, TLagertypSatz* Satz) : TqvCustomEditDialog(owner), m_satz(Satz)
{
    // The controls are built first, then filled from the row, and the buttons are connected last.
    // Values picked later live in members until OK; Satz must not be null and has to outlive the
    // dialog.
    setObjectName(QStringLiteral("FrmLagerTypEdit"));
    setClassName(QStringLiteral("TFrmLagerTypEdit"));
    setCaption(QStringLiteral("Lagertyp"));
    QGridLayout* g = inhalt(*this, QStringLiteral("Lagertyp neu erstellen oder bearbeiten"), QString());
    QWidget* p = pnlContent;
    lblBezeichnung = beschriftung(p, "lblBezeichnung", QStringLiteral("Bezeichnung"));
    edBezeichnung = benannt(new QLineEdit(Satz->BEZEICHNUNG, p), "edBezeichnung");
    lblKategorie = beschriftung(p, "lblKategorie", QStringLiteral("Kategorie"));
    edKategorie = nurLesen(p, "edKategorie");
    btnKategorieAuswahl = fensterbau::knopf(p, QStringLiteral("btnKategorieAuswahl"), QStringLiteral("Auswahl"));
    rbNormallager = benannt(new QRadioButton(QStringLiteral("Normallager"), p), "rbNormallager");
    rbSperrlager = benannt(new QRadioButton(QStringLiteral("Sperrlager"), p), "rbSperrlager");
    rbFreilager = benannt(new QRadioButton(QStringLiteral("Freilager"), p), "rbFreilager");
    btnSchriftfarbe = fensterbau::knopf(p, QStringLiteral("btnSchriftfarbe"), QStringLiteral("Schriftfarbe"));
    btnHintergrundfarbe =
        fensterbau::knopf(p, QStringLiteral("btnHintergrundfarbe"), QStringLiteral("Hintergrundfarbe"));
    lblTextbeispiel = beschriftung(p, "lblTextbeispiel", QStringLiteral("    Textbeispiel    "));
    lblTextbeispiel->setAutoFillBackground(true);
    edKunde = nurLesen(p, "edKunde");
    btnKundeAuswahl = fensterbau::knopf(p, QStringLiteral("btnKundeAuswahl"), QStringLiteral("..."));
    btnKundeEntfernen = fensterbau::knopf(p, QStringLiteral("btnKundeEntfernen"), QStringLiteral("X"));
    edLieferant = nurLesen(p, "edLieferant");
    btnLieferantAuswahl = fensterbau::knopf(p, QStringLiteral("btnLieferantAuswahl"), QStringLiteral("..."));
    btnLieferantEntfernen = fensterbau::knopf(p, QStringLiteral("btnLieferantEntfernen"), QStringLiteral("X"));
    edStammlagerort = nurLesen(p, "edStammlagerort");
    btnStammlagerortAuswahl = fensterbau::knopf(p, QStringLiteral("btnStammlagerortAuswahl"), QStringLiteral("..."));
    btnStammlagerortAuswahl->setToolTip(QStringLiteral("Auswahl"));
    btnStammlagerortLeeren = fensterbau::knopf(p, QStringLiteral("btnStammlagerortLeeren"), QStringLiteral("X"));
    cbVerfuegbar = benannt(new QCheckBox(QStringLiteral("Verfügbar"), p), "cbVerfuegbar");

    // The next free grid row, shared by the helper below and the closing lines, so a new line can
    // be put in without renumbering the others.
    int z = 0;
    // Puts up to four widgets side by side and moves on one row. z is captured by reference; with
    // a copy the count would not reach the code after the helper.
    auto zeile = [&](QWidget* l, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        g->addWidget(l, z, 0);
        g->addWidget(a, z, 1);
        if (b)
            g->addWidget(b, z, 2);
        if (c)
            g->addWidget(c, z, 3);
        ++z;
    };
    zeile(lblBezeichnung, edBezeichnung);
    zeile(lblKategorie, edKategorie, btnKategorieAuswahl);
    zeile(rbNormallager, rbSperrlager, rbFreilager);
    zeile(btnSchriftfarbe, btnHintergrundfarbe, lblTextbeispiel);
    zeile(beschriftung(p, "lblKunde", QStringLiteral("Kunde")), edKunde, btnKundeAuswahl, btnKundeEntfernen);
    zeile(beschriftung(p, "lblLieferant", QStringLiteral("Lieferant")), edLieferant, btnLieferantAuswahl,
          btnLieferantEntfernen);
    zeile(beschriftung(p, "lblStammlagerort", QStringLiteral("Stammlagerort")), edStammlagerort,
          btnStammlagerortAuswahl, btnStammlagerortLeeren);
    // The seven calls above fill rows 0 to 6, so the check box lands in row 7 and z becomes 8. Row
    // 8 is empty and takes the spare height, which keeps the controls together at the top.
    g->addWidget(cbVerfuegbar, z++, 1);
    g->setRowStretch(z, 1);

    // load
    cbVerfuegbar->setChecked(Satz->VERFUEGBAR == QLatin1String("J"));
    if (!Satz->LAGER_KATEGORIE.trimmed().isEmpty())
        Kategorie_Setzen(Satz->LAGER_KATEGORIE_NUMMER, Satz->LCK_KATEGORIEBEZEICHNUNG, Satz->LAGER_KATEGORIE);
    // Both colours have to be in their members before farbeZeigen, which builds the sample from
    // the two at once.
    m_schrift = Satz->SCHRIFTFARBE;
    m_hintergrund = Satz->HINTERGRUNDFARBE;
    farbeZeigen();
    // The three buttons share one parent and so exclude each other. If a row has "J" for both
    // kinds, the later call wins and "Freilager" stays checked. "Normallager" is derived from the
    // other two, not read from the row, so one button is checked in every case.
    rbSperrlager->setChecked(Satz->SPERRLAGER == QLatin1String("J"));
    rbFreilager->setChecked(Satz->FREILAGER == QLatin1String("J"));
    rbNormallager->setChecked(!rbSperrlager->isChecked() && !rbFreilager->isChecked());
    // Customer, supplier and main location each consist of a number in a member and a name in a
    // field. Both parts are loaded, changed and saved together; a change to one alone would store
    // a name that does not fit its number.
    m_kunde = Satz->NUMMER_KUNDE;
    edKunde->setText(Satz->LCK_KUNDESUCHNAME);
    m_lieferant = Satz->NUMMER_LIEFERANT;
    edLieferant->setText(Satz->LCK_LIEFERANTSUCHNAME);
    m_stammlager = Satz->STAMMLAGER;
    edStammlagerort->setText(Satz->LCK_STAMMLAGERORT);

    f8(edKategorie, btnKategorieAuswahl);
    f8(edKunde, btnKundeAuswahl);
    f8(edLieferant, btnLieferantAuswahl);
    f8(edStammlagerort, btnStammlagerortAuswahl);
    // Handled apart from the other pick buttons because a category also brings its short code,
    // which the shared helper below has no place for.
    connect(btnKategorieAuswahl, &QPushButton::clicked, this, [this] {
        int nr = m_kategorieNr;
        QString name, kurz;
        if (_Lagerkategorie_Auswahl(nr, name, kurz))
            Kategorie_Setzen(nr, name, kurz);
    });
    // a pick button: the picked number into the member, its name into the field
    const auto auswahl = [this](QPushButton* knopf, int* nummer, QLineEdit* feld, bool (*waehlen)(int&, QString&)) {
        // The inner lambda copies the pointers, since the helper's own parameters are gone by the
        // time of the click. They point to members and children of the dialog, and the connection
        // ends with the dialog. waehlen is a plain function pointer, so a lambda passed for it
        // must not capture anything.
        connect(knopf, &QPushButton::clicked, this, [nummer, feld, waehlen] {
            int nr = *nummer;
            QString name;
            if (waehlen(nr, name)) {
                *nummer = nr;
                feld->setText(name);
            }
        });
    };
    // Turns the optional partner into the number, name and bool form the helper expects. The
    // present number is not handed to the partner selection; it is just overwritten by a choice.
    auswahl(btnKundeAuswahl, &m_kunde, edKunde, [](int& nr, QString& name) { return partnerUebernehmen(_Kunde_Waehlen(), nr, name); });
    auswahl(btnLieferantAuswahl, &m_lieferant, edLieferant,
            [](int& nr, QString& name) { return partnerUebernehmen(_Lieferant_Waehlen(), nr, name); });
    // This selection already has the expected form and needs no wrapper. It is given the present
    // number in nr.
    auswahl(btnStammlagerortAuswahl, &m_stammlager, edStammlagerort, &_Lagerort_Auswahl);
    // Removing sets the number to 0 and empties the field in one go, because OK saves both as they
    // stand. The supplier and main location buttons do the same.
    connect(btnKundeEntfernen, &QPushButton::clicked, this, [this] {
        m_kunde = 0;
        edKunde->clear();
    });
    connect(btnLieferantEntfernen, &QPushButton::clicked, this, [this] {
        m_lieferant = 0;
        edLieferant->clear();
    });
    connect(btnStammlagerortLeeren, &QPushButton::clicked, this, [this] {
        m_stammlager = 0;
        edStammlagerort->clear();
    });
    connect(btnSchriftfarbe, &QPushButton::clicked, this, [this] {
        // The chooser starts with the present colour. An invalid colour means it was cancelled,
        // and then the old value and the sample stay.
        const QColor c = QColorDialog::getColor(farbe(m_schrift), this);
        if (c.isValid()) {
            m_schrift = farbwert(c);
            farbeZeigen();
        }
    });
    connect(btnHintergrundfarbe, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(farbe(m_hintergrund), this);
        if (c.isValid()) {
            m_hintergrund = farbwert(c);
            farbeZeigen();
        }
    });
}

// Call this after each change of m_schrift or m_hintergrund, as the sample does not follow them by
// itself. Font 255 on background 16777215 gives "color: #ff0000; background-color: #ffffff".
void TFrmLagerTypEdit::farbeZeigen()
{
    lblTextbeispiel->setStyleSheet(QStringLiteral("color: %1; background-color: %2")
                                       .arg(farbe(m_schrift).name(), farbe(m_hintergrund).name()));
}

// Used for loading and for picking, so number, short code and field text stay in step. The field
// joins two parts: "Regal" with "RG" is shown as "Regal (RG)". The code is also kept alone in
// m_kurz, so OK does not have to cut it out of the text.
void TFrmLagerTypEdit::Kategorie_Setzen(int Nummer, const QString& Bezeichnung, const QString& Kurz)
{
    m_kategorieNr = Nummer;
    m_kurz = Kurz;
    edKategorie->setText(Bezeichnung + QStringLiteral(" (") + Kurz + QLatin1Char(')'));
    rot(lblKategorie, false);
}

// Runs in the same order as for a location: required fields, check by the stock module, then the
// row. Each return before the end leaves the row unchanged and the dialog open.
void TFrmLagerTypEdit::Action_OkExecute()
{
    const QString name = edBezeichnung->text();
    // Both labels are set on each attempt, so a mark from an earlier one goes away once its field
    // is filled. The category is marked just when the name is there, which shows the user one
    // problem at a time.
    rot(lblBezeichnung, name.trimmed().isEmpty());
    rot(lblKategorie, !name.trimmed().isEmpty() && edKategorie->text().trimmed().isEmpty());
    if (name.trimmed().isEmpty() || edKategorie->text().trimmed().isEmpty()) {
        fehlerBox(kBitteWert);
        return;
    }
    try {
        // -2 and -1 refuse the name, other results go on. Unlike for a location no parent is
        // passed, as types have no levels here.
        switch (_dataLager->_Lagertyp_Bezeichnung_Pruefen(m_satz->NUMMER, name)) {
        case -2:
            fehlerBox(QStringLiteral("Eine Lagertyp mit der Bezeichnung \"%1\" ist bereits vorhanden").arg(name));
            return;
        case -1:
            fehlerBox(QStringLiteral("Fehlender oder ungültiger Wert für \"Bezeichnung\""));
            return;
        default:
            break;
        }
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFrmLagerTypEdit.FormHandlerDataValidate()"),
                                    QStringLiteral("Problem beim Prüfen der Bezeichnung."), datenzugriff::fehlerText(e), &e);
        return;
    }
    auto jn = [](bool b) { return b ? QStringLiteral("J") : QStringLiteral("N"); };
    m_satz->VERFUEGBAR = jn(cbVerfuegbar->isChecked());
    m_satz->BEZEICHNUNG = name;
    // One radio button is checked at all times, so exactly one of these three fields becomes "J"
    // and the others "N".
    m_satz->NORMALLAGER = jn(rbNormallager->isChecked());
    m_satz->SPERRLAGER = jn(rbSperrlager->isChecked());
    m_satz->FREILAGER = jn(rbFreilager->isChecked());
    // The code may come from the loaded row or from the picker; it is brought to upper case here
    // for both.
    m_satz->LAGER_KATEGORIE = T_dataLager::Kurz_Grossschreiben(m_kurz);
    m_satz->LAGER_KATEGORIE_NUMMER = m_kategorieNr;
    m_satz->LCK_KATEGORIEBEZEICHNUNG = edKategorie->text();
    m_satz->SCHRIFTFARBE = m_schrift;
    m_satz->HINTERGRUNDFARBE = m_hintergrund;
    m_satz->NUMMER_KUNDE = m_kunde;
    m_satz->LCK_KUNDESUCHNAME = edKunde->text();
    m_satz->NUMMER_LIEFERANT = m_lieferant;
    m_satz->LCK_LIEFERANTSUCHNAME = edLieferant->text();
    m_satz->STAMMLAGER = m_stammlager;
    m_satz->LCK_STAMMLAGERORT = edStammlagerort->text();
    setModalResult(mv::vcl::mrOk);
}

// --- category ---------------------------------------------------------------------------------

TFrmLagerKategorieEdit::TFrmLagerKategorieEdit(QWidget* owner, TLagerkategorieSatz* Satz)
    : TqvCustomEditDialog(owner), m_satz(Satz)
{
    // The fields are created empty and filled by laden() at the end, the same routine the refresh
    // action uses. Satz must not be null and has to outlive the dialog.
    setObjectName(QStringLiteral("FrmLagerKategorieEdit"));
    setClassName(QStringLiteral("TFrmLagerKategorieEdit"));
    setCaption(QStringLiteral("Lagerkategorie"));
    QGridLayout* g = inhalt(*this, QStringLiteral("Lagerkategorie neu erstellen oder bearbeiten"), QString());
    QWidget* p = pnlContent;
    lblBezeichnung = beschriftung(p, "lblBezeichnung", QStringLiteral("Bezeichnung"));
    edBezeichnung = benannt(new QLineEdit(p), "edBezeichnung");
    lblKurz = beschriftung(p, "lblKurz", QStringLiteral("Kürzel"));
    edKurz = benannt(new QLineEdit(p), "edKurz");
    edNummer = nurLesen(p, "edNummer");
    cbVerfuegbar = benannt(new QCheckBox(QStringLiteral("Verfügbar"), p), "cbVerfuegbar");
    g->addWidget(lblBezeichnung, 0, 0);
    g->addWidget(edBezeichnung, 0, 1);
    g->addWidget(lblKurz, 1, 0);
    g->addWidget(edKurz, 1, 1);
    g->addWidget(beschriftung(p, "lblNummer", QStringLiteral("Laufende Nummer")), 2, 0);
    g->addWidget(edNummer, 2, 1);
    g->addWidget(cbVerfuegbar, 3, 1);
    g->setRowStretch(4, 1);
    // typed in upper case
    connect(edKurz, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edKurz->cursorPosition();
        edKurz->setText(T_dataLager::Kurz_Grossschreiben(t));
        edKurz->setCursorPosition(pos);
    });
    // Refreshing drops unsaved input: the fields go back to the values of the row in memory, and
    // nothing is read from the stock module.
    connect(Action_Aktualisieren, &QAction::triggered, this, [this] { laden(); });
    laden();
}

// Copies from the row to the controls; the way back is in Action_OkExecute. The running number is
// shown in a read-only field and never written back.
void TFrmLagerKategorieEdit::laden()
{
    edBezeichnung->setText(m_satz->BEZEICHNUNG);
    edKurz->setText(m_satz->KURZ);
    edNummer->setText(QString::number(m_satz->NUMMER));
    cbVerfuegbar->setChecked(m_satz->VERFUEGBAR == QLatin1String("J"));
}

void TFrmLagerKategorieEdit::Action_OkExecute()
{
    const QString name = edBezeichnung->text();
    // Converted once more because laden() shows the stored code as it is, without the typing
    // handler. The checks and the row thus both get the upper case form.
    const QString kurz = T_dataLager::Kurz_Grossschreiben(edKurz->text());
    // Here the two marks are independent: with name and code both blank, both labels turn red.
    rot(lblBezeichnung, name.trimmed().isEmpty());
    rot(lblKurz, kurz.trimmed().isEmpty());
    if (name.trimmed().isEmpty() || kurz.trimmed().isEmpty()) {
        fehlerBox(kBitteWert);
        return;
    }
    try {
        // Name and code each have to pass, in this order. A refused name returns at once, so the
        // user sees one message per attempt. Both checks share the try block and its report.
        switch (_dataLager->_Lagerkategorie_Bezeichnung_Pruefen(m_satz->NUMMER, name)) {
        case -2:
            fehlerBox(QStringLiteral("Eine Kategorie mit der Bezeichnung \"%1\" ist bereits vorhanden").arg(name));
            return;
        case -1:
            fehlerBox(QStringLiteral("Fehlender oder ungültiger Wert für \"Bezeichnung\""));
            return;
        default:
            break;
        }
        switch (_dataLager->_Lagerkategorie_Kurz_Pruefen(m_satz->NUMMER, kurz)) {
        case -2:
            fehlerBox(QStringLiteral("Eine Kategorie mit dem Kürzel \"%1\" ist bereits vorhanden").arg(kurz));
            return;
        case -1:
            fehlerBox(QStringLiteral("Fehlender oder ungültiger Wert für \"Kürzel\""));
            return;
        default:
            break;
        }
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFrmLagerKategorieEdit.FormHandlerDataValidate()"),
                                    QStringLiteral("Problem beim Prüfen der Eingaben."), datenzugriff::fehlerText(e), &e);
        return;
    }
    // Reached when both checks have passed. The number is left out, as the user cannot change it.
    m_satz->VERFUEGBAR = cbVerfuegbar->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    m_satz->BEZEICHNUNG = name;
    m_satz->KURZ = kurz;
    setModalResult(mv::vcl::mrOk);
}

// --- type and category selection -------------------------------------------------------------

TLagerAuswahlliste::TLagerAuswahlliste(QWidget* owner, const QString& Klasse, const QString& Titel,
                                       const QString& Hinweis, const QString& Tabelle, const QString& AlleText,
                                       TLesen Lesen, const QString& Routine, const QString& Meldung)
    : TFListenfenster(owner)
{
    // Shared set-up of the type and category pickers. It runs before the constructor of the
    // derived class, so grd_Liste and the "Verfügbar" column exist when that one adds its own
    // columns.
    Liste_Einrichten(Klasse, Titel, Hinweis);
    Auswahl_Einrichten(false, QStringLiteral("BEZEICHNUNG"), QString(), "btOk", "btAbbrechen");
    // Further names for the buttons of the base class, not new buttons.
    btOk = btn_Uebernehmen;
    btAbbrechen = btn_Abbrechen;
    Schluessel_Setzen(Tabelle, QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Loeschen, false);
    cbAlle = benannt(new QCheckBox(AlleText, this), "cbAlle");
    Filterfeld(QString(), cbAlle, true);
    // Kept by the list and run at each load, long after the constructor has returned, so the
    // reader and the texts are captured by value. An empty list means there is nothing to show,
    // nullopt that reading failed and was reported.
    Zeilen_Aus([this, Lesen, Routine, Meldung]() -> std::optional<QList<QVariantMap>> {
        QList<QVariantMap> zeilen;
        // Has to come before Lesen(), because the readers of both pickers use _dataLager without a
        // check of their own.
        if (!_dataLager)
            return zeilen;
        try {
            // The reader returns all rows and the filter is applied here. Of three rows with "J",
            // "N", "J", two are shown without "cbAlle" and three with it.
            for (const QVariantMap& z : Lesen())
                if (cbAlle->isChecked() || z.value(QStringLiteral("VERFUEGBAR")).toString() == QLatin1String("J"))
                    zeilen << z;
        } catch (const std::exception& e) {
            _Fehlermeldung(Routine, Meldung, datenzugriff::fehlerText(e), &e);
            return std::nullopt;
        }
        return zeilen;
    });
    // Geladen uses this pointer without a null check, so the column has to exist before the first
    // load.
    m_verfuegbar = Spalte(QStringLiteral("VERFUEGBAR"), QStringLiteral("Verfügbar"), 10);
}

// Runs after loading, when the row count is known. An empty list locks "Übernehmen", so there is a
// row to hand over.
void TLagerAuswahlliste::Geladen()
{
    // the column "Verfügbar" only with the unavailable rows; "Übernehmen" with a row
    m_verfuegbar->SetVisible(cbAlle->isChecked());
    Aktion_Freigeben(Action_Uebernehmen, grd_Liste->Count() > 0);
}

// Goes through the virtual Zeile_Uebernehmen, so a picker with more fields extends that one and
// leaves this method alone.
void TLagerAuswahlliste::Auswahl_Uebergeben()
{
    Zeile_Uebernehmen(Aktuelle_Zeile());
}

void TLagerAuswahlliste::Zeile_Uebernehmen(const TZeile& Zeile)
{
    Nummer = Zeile.value(QStringLiteral("NUMMER")).toInt();
    Name = Zeile.value(QStringLiteral("BEZEICHNUNG")).toString();
}

namespace {

// The keys tie several places together: the filter reads VERFUEGBAR, the grid columns and
// Zeile_Uebernehmen read the rest. A renamed key has to change in all of them.
QVariantMap auswahlzeile(int Nummer, const QString& Verfuegbar, const QString& Bezeichnung)
{
    return {{QStringLiteral("NUMMER"), Nummer},
            {QStringLiteral("VERFUEGBAR"), Verfuegbar},
            {QStringLiteral("BEZEICHNUNG"), Bezeichnung}};
}

} // namespace

TfrmLagerTypAuswahl::TfrmLagerTypAuswahl(QWidget* owner)
    : TLagerAuswahlliste(owner, QStringLiteral("TfrmLagerTypAuswahl"), QStringLiteral("Lagertyp Auswahl"),
                         QStringLiteral("Wählen Sie hier den Lagertyp aus. Optional können sie sich auch die \"Nicht "
                                        "verfügbare Lagerorte\" anzeigen lassen."),
                         QStringLiteral("LAGERTYPEN"), QStringLiteral("Auch nicht verfügbare Lagerorte anzeigen"),
                         [] {
                             QList<QVariantMap> zeilen;
                             for (const TLagertypSatz& t : _dataLager->_Lagertypen_Lesen())
                                 zeilen << auswahlzeile(t.NUMMER, t.VERFUEGBAR, t.BEZEICHNUNG);
                             return zeilen;
                         },
                         QStringLiteral("TfrmLagerTypAuswahl.Laden()"),
                         QStringLiteral("Problem beim Ermitteln der Lagertypen."))
{
    resize(560, 440);
    // The grid of the base class under a name of its own; the list owns it, this class does not.
    grdLagerTypen = grd_Liste;
    grdLagerTypen->setObjectName(QStringLiteral("grdLagerTypen"));
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Lagertyp"), 50);
}

TfrmLagerKategorieAuswahl::TfrmLagerKategorieAuswahl(QWidget* owner)
    : TLagerAuswahlliste(owner, QStringLiteral("TfrmLagerKategorieAuswahl"), QStringLiteral("Lagerkategorie Auswahl"),
                         QString(), QStringLiteral("LAGER_KATEGORIEN"),
                         QStringLiteral("Auch nicht verfügbare Lagerkategorien anzeigen"),
                         [] {
                             QList<QVariantMap> zeilen;
                             for (const TLagerkategorieSatz& k : _dataLager->_Lagerkategorien_Lesen()) {
                                 QVariantMap z = auswahlzeile(k.NUMMER, k.VERFUEGBAR, k.BEZEICHNUNG);
                                 // Needed twice: for the "Kürzel" column and for
                                 // Zeile_Uebernehmen, which hands the code on to the type dialog.
                                 z.insert(QStringLiteral("KURZ"), k.KURZ);
                                 zeilen << z;
                             }
                             return zeilen;
                         },
                         QStringLiteral("TfrmLagerKategorieAuswahl.Laden()"),
                         QStringLiteral("Problem beim Ermitteln der Lagerkategorien."))
{
    resize(600, 440);
    grdLagerKategorien = grd_Liste;
    grdLagerKategorien->setObjectName(QStringLiteral("grdLagerKategorien"));
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 40);
    Spalte(QStringLiteral("KURZ"), QStringLiteral("Kürzel"), 10);
}

// The base version sets number and name and has to be called, otherwise both would keep their old
// values.
void TfrmLagerKategorieAuswahl::Zeile_Uebernehmen(const TZeile& Zeile)
{
    TLagerAuswahlliste::Zeile_Uebernehmen(Zeile);
    Kurz = Zeile.value(QStringLiteral("KURZ")).toString();
}

// --- location selection -----------------------------------------------------------------------

namespace {
// Item data on column 0: the location number, and whether the level below has been read. Every
// access uses column 0, as Qt keeps such data per column.
constexpr int kNummer = Qt::UserRole;
constexpr int kGeladen = Qt::UserRole + 1;
} // namespace

TfrmLagerortAuswahl::TfrmLagerortAuswahl(QWidget* owner) : TqvCustomSelectDialog(owner)
{
    setObjectName(QStringLiteral("frmLagerortAuswahl"));
    setClassName(QStringLiteral("TfrmLagerortAuswahl"));
    setCaption(QStringLiteral("Lagerort Auswahl"));
    resize(480, 520);
    QGridLayout* g = inhalt(*this, QStringLiteral("Auswahl eines Lagerortes"), QString());
    tvLagerorte = benannt(new QTreeWidget(pnlContent), "tvLagerorte");
    tvLagerorte->setHeaderLabels({QStringLiteral("Lagerort"), QStringLiteral("Aktiv")});
    // Hidden to match the unchecked "cbAlle"; the toggle handler keeps the two in step from then
    // on.
    tvLagerorte->setColumnHidden(1, true);
    cbAlle = benannt(new QCheckBox(QStringLiteral("Auch nicht verfügbare Lagerorte anzeigen"), pnlContent), "cbAlle");
    g->addWidget(tvLagerorte, 0, 0);
    g->addWidget(cbAlle, 1, 0);
    // The whole tree is read again, since rows can come or go at each level. Open branches and the
    // selection are lost by this.
    connect(cbAlle, &QCheckBox::toggled, this, [this](bool an) {
        tvLagerorte->setColumnHidden(1, !an);
        Laden();
    });
    // Reads a level at its first opening. The flag keeps a branch that is closed and opened again
    // from being read a second time.
    connect(tvLagerorte, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* k) {
        if (!k->data(0, kGeladen).toBool())
            ebeneLaden(k, k->data(0, kNummer).toInt());
    });
    connect(tvLagerorte, &QTreeWidget::itemDoubleClicked, this, [this] { Action_OkExecute(); });
    connect(tvLagerorte, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* k) { btOk->setEnabled(k != nullptr); });
    Laden();
}

// Starts over from the top level, whose parent number is 0. Deeper levels follow as they are
// opened.
void TfrmLagerortAuswahl::Laden()
{
    tvLagerorte->clear();
    ebeneLaden(nullptr, 0);
    // Set by hand because currentItemChanged is not sent when there was no current item before
    // either, as at the first load.
    btOk->setEnabled(tvLagerorte->currentItem() != nullptr);
}

// Adds one level below Knoten, or at the top when Knoten is null. It does not go deeper by itself.
void TfrmLagerortAuswahl::ebeneLaden(QTreeWidgetItem* Knoten, int OberNummer)
{
    if (!_dataLager)
        return;
    if (Knoten) {
        // Old children are removed first, so loading a node again does not double them.
        // takeChildren hands their ownership to the caller, hence the explicit delete.
        Knoten->setData(0, kGeladen, true);
        qDeleteAll(Knoten->takeChildren());
    }
    try {
        for (const TLagerortSatz& o : _dataLager->_Lagerorte_Lesen(OberNummer)) {
            const bool verfuegbar = o.VERFUEGBAR == QLatin1String("J");
            // Leaving out an unavailable location also hides what lies below it, even available
            // places, because a level is read by opening its parent.
            if (!verfuegbar && !cbAlle->isChecked())
                continue;
            auto* k = new QTreeWidgetItem(QStringList{o.LAGERORT, verfuegbar ? QStringLiteral("✓") : QStringLiteral("✗")});
            k->setData(0, kNummer, o.NUMMER);
            k->setData(0, kGeladen, false);
            // The node has no children yet, so Qt would show no arrow and the user could not open
            // it. Without the forced arrow the level below would never be read.
            if (o.CALC_UNTERLAGERORTVORHANDEN)
                k->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            if (Knoten)
                Knoten->addChild(k);
            else
                tvLagerorte->addTopLevelItem(k);
        }
    } catch (const std::exception& e) {
        // Places added before the fault stay in the tree; the report does not close the dialog.
        _Fehlermeldung(QStringLiteral("TfrmLagerortAuswahl.Laden()"),
                                    QStringLiteral("Problem beim Ermitteln der Lagerorte."), datenzugriff::fehlerText(e), &e);
    }
}

// Reached by the button and by a double click. Without a current item nothing happens and the
// dialog stays open, so Nummer and Name are set whenever it ends with OK.
void TfrmLagerortAuswahl::Action_OkExecute()
{
    QTreeWidgetItem* k = tvLagerorte->currentItem();
    if (!k)
        return;
    Nummer = k->data(0, kNummer).toInt();
    Name = k->text(0);
    setModalResult(mv::vcl::mrOk);
}

// --- the edit routines ------------------------------------------------------------------------

namespace {
// Common path of the three edit routines. The dialog gets the address of the caller's row and
// writes to it on OK alone, so on false the row is unchanged. Saving is left to the caller.
template <typename Dialog, typename Satz>
bool bearbeiten(Satz& s, QWidget* owner)
{
    auto* d = mv::vcl::createForm<Dialog>(owner, &s);
    // The result is taken before the dialog is freed, as d must not be used after that. The checks
    // below keep a form that is already going away from being freed twice.
    const bool ok = d->showModal() == mv::vcl::mrOk;
    if (!d->isDestroying() && !d->isReleased())
        d->free();
    return ok;
}
QWidget* hauptfenster()
{
    return mv::vcl::Screen::instance().mainForm();
}
} // namespace

bool _Lagerort_Bearbeiten(TLagerortSatz& Satz)
{
    // Opened without an owner, while the type and category dialogs below belong to the main
    // window.
    return bearbeiten<TFrmLagerortEdit>(Satz, nullptr);
}

bool _LagerTyp_Bearbeiten(TLagertypSatz& Satz)
{
    return bearbeiten<TFrmLagerTypEdit>(Satz, hauptfenster());
}

bool _LagerKategorie_Bearbeiten(TLagerkategorieSatz& Satz)
{
    return bearbeiten<TFrmLagerKategorieEdit>(Satz, hauptfenster());
}
