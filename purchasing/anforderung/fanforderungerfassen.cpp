/*
 * Builds and drives a modal dialog that creates or changes one row of ANFORDERUNG. The caller sets
 * Modus and AnforderungNr first; the first show then loads the row into the widgets, which hold
 * all edited values until saving. Part number and parent order entries trigger lookups that
 * refresh the description, unit and customer data, and picker lists can fill the same fields. On
 * saving, the mandatory fields and the locked fields are checked before the widget contents are
 * collected into a map of column values and written. Reads and the write share the transaction
 * ta_Lokal, so each step finishes its own before the next begins.
 */
#include "purchasing/anforderung/fanforderungerfassen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "purchasing/daten/anforderungsatz.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/auftragspositionsauswahl.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/launcher/formularstarter.h"
#include "core/forms/listenfenster.h"
#include "core/data/datenzugriff.h"
#include "platform/text/format.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "purchasing/bestelluebersicht/foffbest.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

// Must stay the same text as the literal in the unit query of _Mengeneinheit_Ermitteln, so that a
// missing unit looks alike whether the query or the fallback supplies it.
const char* const kKeineAngabe = "<nicht angegeben>";
// The position of a letter in this string becomes Teileart_Index, so reordering it renumbers the
// part kinds.
const char* const kTeilearten = "AKDM";

// The validator is a child of the field and is destroyed with it. It allows negative numbers and
// also unfinished input such as a lone minus sign, and it does not restrict text set by code, so
// the contents still have to be parsed when they are saved.
QLineEdit* zahlFeld(QWidget* eltern, const char* name)
{
    auto* e = fensterbau::benannt(new QLineEdit(eltern), name);
    e->setValidator(new QIntValidator(e));
    return e;
}

QPushButton* listenKnopf(QWidget* eltern, const char* name, const QString& hinweis)
{
    auto* b = fensterbau::knopf(eltern, QLatin1String(name), QStringLiteral("..."));
    b->setToolTip(hinweis);
    b->setMaximumWidth(30);
    return b;
}

// a field's whole number, null when empty; throws on anything else
QVariant ganzzahl(const QLineEdit* e, const char* was)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return QVariant(QMetaType(QMetaType::Int));
    // toInt also fails for numbers outside the int range, so an overlong number is rejected
    // instead of being cut off. The label passed in was tells the user which field is meant.
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("\"%1\" ist keine ganze Zahl (%2).").arg(t, QLatin1String(was)).toStdString());
    return n;
}

// The reading counterpart of ganzzahl: a null column becomes an empty field and not "0", so
// loading and saving an untouched row keeps the null.
QString ganzText(const mv::db::Field& f)
{
    return f.isNull() ? QString() : QString::number(f.asInteger());
}

} // namespace

TFAnforderung_Erfassen::TFAnforderung_Erfassen(QWidget* owner) : TFSatzfenster(owner)
{
    Satz_Eigener_Kopf("TFAnforderung_Erfassen", "Bedarfsliste: Datenerfassung", "ANFORDERUNG", "NUMMER");
    Speicherknoepfe_Aus();
    // the caller sets mode and number after creating the dialog: it is read
    // when the dialog is first shown
    Beim_Erzeugen_Nicht_Laden();
    // a modal dialog, not a child of the main window
    setFormStyle(mv::vcl::FormStyle::Normal);
    // All transactions in this class run on this one object. A method that calls another one using
    // it has to end its own transaction first.
    ta_Lokal = neueTransaktion(this, QStringLiteral("ta_Lokal"));

    ip_Kopf->setMinimumHeight(40);
    auto* felder = fensterbau::benannt(new QWidget(this), "pnl_Anforderung");
    auto* v = new QVBoxLayout(felder);
    v->setContentsMargins(0, 0, 0, 0);

    auto* allgemein = new QFormLayout;
    dtp_Datum = fensterbau::datumsfeld(this, "dtp_Datum");
    dtp_Termin = fensterbau::datumsfeld(this, "dtp_Termin");
    edt_Anwender = fensterbau::benannt(new QLineEdit(this), "edt_Anwender");
    // The same limit of 20 characters is applied to the login name preset for a new requisition
    // and again to the value collected in werte.
    edt_Anwender->setMaxLength(20);
    chbx_Erledigt = fensterbau::benannt(new QCheckBox(QStringLiteral("Erledigt"), this), "chbx_Erledigt");
    red_Bemerkung = fensterbau::benannt(new QPlainTextEdit(this), "red_Bemerkung");
    red_Bemerkung->setMaximumHeight(60);
    allgemein->addRow(QStringLiteral("Erstelldatum"), dtp_Datum);
    allgemein->addRow(QStringLiteral("Dispo-Termin"), dtp_Termin);
    allgemein->addRow(QStringLiteral("Anwender"), edt_Anwender);
    allgemein->addRow(QString(), chbx_Erledigt);
    allgemein->addRow(QStringLiteral("Bemerkung (F2)"), red_Bemerkung);

    cbx_TeileArt = fensterbau::benannt(new QComboBox(this), "cbx_TeileArt");
    // The letter stored as item data is what goes into TEILEART and what Teileart() returns; the
    // visible text is for display only.
    cbx_TeileArt->addItem(QStringLiteral("Fertigungsteil"), QStringLiteral("A"));
    cbx_TeileArt->addItem(QStringLiteral("Kaufteil"), QStringLiteral("K"));
    cbx_TeileArt->addItem(QStringLiteral("Dienstleistung"), QStringLiteral("D"));
    cbx_TeileArt->addItem(QStringLiteral("Material"), QStringLiteral("M"));
    // Index -1 means no kind chosen. Teileart() then returns an empty string, and Kopf_Speichern
    // refuses to save.
    cbx_TeileArt->setCurrentIndex(-1);
    edt_TeileNr = fensterbau::benannt(new QLineEdit(this), "edt_TeileNr");
    edt_TeileNr->setMaxLength(40);
    btn_TeileNr = listenKnopf(this, "btn_TeileNr", QStringLiteral("Teileliste öffnen"));
    mem_TeileBezeichnung = fensterbau::benannt(new QPlainTextEdit(this), "mem_TeileBezeichnung");
    mem_TeileBezeichnung->setReadOnly(true);
    mem_TeileBezeichnung->setMaximumHeight(50);
    edt_Menge = fensterbau::benannt(new QLineEdit(this), "edt_Menge");
    edt_Mengeneinheit = fensterbau::benannt(new QLineEdit(this), "edt_Mengeneinheit");
    edt_Mengeneinheit->setReadOnly(true);
    // The unit number travels in the Tag property, while the field itself shows only the unit's
    // name. -1 stands for no unit and is saved as null.
    edt_Mengeneinheit->setProperty("Tag", -1);
    lbl_TeileNr = new QLabel(QStringLiteral("Teilenummer"), this);
    lbl_TeileNr->setObjectName(QStringLiteral("lbl_TeileNr"));
    lbl_TeileBezeichnung = new QLabel(QStringLiteral("Teilebezeichnung"), this);
    lbl_TeileBezeichnung->setObjectName(QStringLiteral("lbl_TeileBezeichnung"));
    auto* teil = new QFormLayout;
    teil->addRow(QStringLiteral("Teileart"), cbx_TeileArt);
    auto* teilZeile = new QHBoxLayout;
    teilZeile->addWidget(edt_TeileNr);
    teilZeile->addWidget(btn_TeileNr);
    teil->addRow(lbl_TeileNr, teilZeile);
    teil->addRow(lbl_TeileBezeichnung, mem_TeileBezeichnung);
    auto* mengeZeile = new QHBoxLayout;
    mengeZeile->addWidget(edt_Menge);
    mengeZeile->addWidget(edt_Mengeneinheit);
    teil->addRow(QStringLiteral("Angeforderte Menge"), mengeZeile);

    cbx_OberAuftragArt = fensterbau::benannt(new QComboBox(this), "cbx_OberAuftragArt");
    cbx_OberAuftragArt->addItem(QStringLiteral("Kundenauftrag"), QStringLiteral("K"));
    cbx_OberAuftragArt->addItem(QStringLiteral("Fertigungsauftrag"), QStringLiteral("F"));
    cbx_OberAuftragArt->setCurrentIndex(-1);
    edt_OberAuftragNr = zahlFeld(this, "edt_OberAuftragNr");
    edt_OberAuftragPos = zahlFeld(this, "edt_OberAuftragPos");
    btn_OberAuftrag = listenKnopf(this, "btn_OberAuftrag", QStringLiteral("Auftragsliste öffnen"));
    lbl_KundenDaten = fensterbau::benannt(new QLabel(this), "lbl_KundenDaten");
    lbl_TeileDaten = fensterbau::benannt(new QLabel(this), "lbl_TeileDaten");
    red_TeileDaten = fensterbau::benannt(new QPlainTextEdit(this), "red_TeileDaten");
    red_TeileDaten->setReadOnly(true);
    red_TeileDaten->setMaximumHeight(50);
    auto* ober = new QFormLayout;
    ober->addRow(QStringLiteral("Oberauftragsart"), cbx_OberAuftragArt);
    auto* oberZeile = new QHBoxLayout;
    oberZeile->addWidget(edt_OberAuftragNr);
    oberZeile->addWidget(edt_OberAuftragPos);
    oberZeile->addWidget(btn_OberAuftrag);
    ober->addRow(QStringLiteral("Auftragsnummer / Auftragsposition"), oberZeile);
    ober->addRow(QStringLiteral("Kundendaten"), lbl_KundenDaten);
    ober->addRow(QStringLiteral("Teiledaten"), lbl_TeileDaten);
    ober->addRow(QString(), red_TeileDaten);

    auto* bestellung = fensterbau::benannt(new QGroupBox(QStringLiteral("Zugeordnete Bestelldaten"), this),
                                           "pnl_Bestelldaten");
    edt_BestellNr = zahlFeld(this, "edt_BestellNr");
    edt_BestellPos = zahlFeld(this, "edt_BestellPos");
    btn_Bestellung = listenKnopf(this, "btn_Bestellung", QStringLiteral("Liste der Einkaufsbelege öffnen"));
    // Adding the fields to the layout of the group box makes them its children. Disabling the box
    // therefore disables them as well, which rechtVerletzt notices through isEnabled.
    auto* bz = new QHBoxLayout(bestellung);
    bz->addWidget(edt_BestellNr);
    bz->addWidget(edt_BestellPos);
    bz->addWidget(btn_Bestellung);
    auto* unterauftrag = fensterbau::benannt(
        new QGroupBox(QStringLiteral("Zugeordnete Unterauftragsdaten (Fertigungsauftrag)"), this), "pnl_Unterauftrag");
    edt_UnterAuftragNr = zahlFeld(this, "edt_UnterAuftragNr");
    edt_UnterAuftragPos = zahlFeld(this, "edt_UnterAuftragPos");
    btn_UnterAuftrag = listenKnopf(this, "btn_UnterAuftrag", QStringLiteral("Fertigungsauftragsliste öffnen"));
    auto* uz = new QHBoxLayout(unterauftrag);
    uz->addWidget(edt_UnterAuftragNr);
    uz->addWidget(edt_UnterAuftragPos);
    uz->addWidget(btn_UnterAuftrag);

    auto* spalten = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addLayout(allgemein);
    links->addLayout(teil);
    auto* rechts = new QVBoxLayout;
    rechts->addLayout(ober);
    rechts->addWidget(bestellung);
    rechts->addWidget(unterauftrag);
    rechts->addStretch();
    spalten->addLayout(links);
    spalten->addLayout(rechts);
    // The fields were created with the dialog as parent; adding the nested layouts here moves them
    // under the panel that is handed to Kopf_Einsetzen below.
    v->addLayout(spalten);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Speichern = fensterbau::knopf(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    btn_Speichern->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btn_Speichern);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    Kopf_Einsetzen(felder);
    // Relies on the window's top layout being a QVBoxLayout that directly contains the panel. With
    // any other layout class the unchecked cast would be invalid.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(felder, 1);

    connect(btn_Speichern, &QPushButton::clicked, this, [this] { _Speichern(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
    connect(btn_TeileNr, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Teileliste_Oeffnen(); }); });
    connect(btn_OberAuftrag, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Auftragsliste_Oeffnen(); }); });
    connect(btn_UnterAuftrag, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Fertigungsauftragsliste_Oeffnen(); }); });
    connect(btn_Bestellung, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Bestellliste_Oeffnen(); }); });
    // The activated signal fires only when the user picks an entry, not when code sets the index.
    // Code that changes the kind has to call _Teileart_Anzeigen itself, as showEvent does.
    connect(cbx_TeileArt, &QComboBox::activated, this, [this] { _Teileart_Anzeigen(); });
    connect(cbx_OberAuftragArt, &QComboBox::currentIndexChanged, this, [this] {
        // currentIndexChanged also fires when code sets the index. During loading the order number
        // and position are filled in before the kind, so without this check setting the kind would
        // wipe the numbers just read. Afterwards a change of kind clears them, because a customer
        // order number means nothing as a production order number.
        if (Laedt)
            return;
        edt_OberAuftragNr->clear();
        edt_OberAuftragPos->clear();
        lbl_KundenDaten->clear();
        lbl_TeileDaten->clear();
        red_TeileDaten->clear();
    });
    connect(edt_TeileNr, &QLineEdit::editingFinished, this, [this] {
        // Trimmed in the field itself, so that the lookups and the later save see the same number
        // the user sees.
        edt_TeileNr->setText(edt_TeileNr->text().trimmed());
        if (!edt_TeileNr->text().isEmpty())
            mv::vcl::guarded([this] {
                _Teilebezeichnung_Anzeigen();
                // -1 asks for the unit of the part. A changed part number thus replaces the unit
                // that was stored with the requisition.
                _Mengeneinheit_Ermitteln(-1);
            });
    });
    // Both fields trigger the lookup, since the position is also passed to the procedure and can
    // change the part data shown.
    for (QLineEdit* e : {edt_OberAuftragNr, edt_OberAuftragPos})
        connect(e, &QLineEdit::editingFinished, this, [this] { _Oberauftrag_GetDaten(); });
    // These fields react to F8, and the remark to F2, in eventFilter. A further field added here
    // also needs its own branch there.
    for (QWidget* w : std::initializer_list<QWidget*>{edt_TeileNr, edt_OberAuftragNr, edt_OberAuftragPos, edt_BestellNr,
                                                      edt_BestellPos, edt_UnterAuftragNr, edt_UnterAuftragPos, red_Bemerkung})
        w->installEventFilter(this);
    red_Bemerkung->setToolTip(QStringLiteral("Bearbeiten mit F2"));
}

// Loads on the first show only, because Modus, AnforderungNr and Bedarfslistenart are not yet
// known in the constructor. Showing the window again later must not reload, as that would discard
// what the user has typed.
void TFAnforderung_Erfassen::showEvent(QShowEvent* e)
{
    TFSatzfenster::showEvent(e);
    if (m_geoeffnet)
        return;
    m_geoeffnet = true;
    const QString titel = Modus == 0 ? QStringLiteral("Bedarfsliste: Neue Anforderung erfassen")
                                     : QStringLiteral("Bedarfsliste: Anforderung ändern");
    ip_Kopf->SetTitle(titel);
    setCaption(titel);
    // An empty key stands for a new requisition; otherwise the number is passed on as text.
    Laden(Modus == 0 ? QString() : QString::number(AnforderungNr));
    // Must come after loading, because _Anforderung_Oeffnen clears the part kind of a new
    // requisition. Bedarfslistenart 1 presets "A" (Fertigungsteil), every other value "M"
    // (Material).
    if (Modus == 0)
        Teileart_Setzen(Bedarfslistenart == 1 ? QStringLiteral("A") : QStringLiteral("M"));
    _Teileart_Anzeigen();
    // From here on a change of the parent order kind counts as user input and clears the order
    // fields.
    Laedt = false;
}

void TFAnforderung_Erfassen::keyPressEvent(QKeyEvent* e)
{
    // Handled before the base class gets the key, so that Escape takes the same path as the cancel
    // button and sets Abgebrochen.
    if (e->key() == Qt::Key_Escape) {
        btn_AbbrechenClick();
        return;
    }
    // Enter moves to the next field, past the remark (which keeps its
    // line breaks)
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier
        && focusWidget() != red_Bemerkung && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        // If the step landed on the remark, one more step leaves it again; Enter pressed inside it
        // would add a line break and no longer move on.
        if (focusWidget() == red_Bemerkung)
            focusNextChild();
        return;
    }
    TFSatzfenster::keyPressEvent(e);
}

// Edits a copy of the remark. The field is overwritten only when the editor ends with mrOk, so
// cancelling leaves the text and its undo history alone. The focus returns to the field either
// way.
void TFAnforderung_Erfassen::_Bemerkung_Bearbeiten()
{
    QString text = red_Bemerkung->toPlainText();
    if (_Text_Bearbeiten(this, QStringLiteral("Bemerkung"), QStringLiteral("Bemerkung"),
                         QStringLiteral("Bearbeiten Sie hier die Bemerkung der Anforderung."), nullptr, 0, nullptr, QString(),
                         text)
        == mv::vcl::mrOk)
        red_Bemerkung->setPlainText(text);
    red_Bemerkung->setFocus();
}

// Returning true swallows the key, so the field does not process F2 or F8 a second time;
// everything else goes to the base class.
bool TFAnforderung_Erfassen::eventFilter(QObject* o, QEvent* e)
{
    // The remark is dealt with completely in this block, so F8 pressed in it never reaches the
    // list selection below.
    if (o == red_Bemerkung) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            mv::vcl::guarded([this] { _Bemerkung_Bearbeiten(); });
            return true;
        }
        return TFSatzfenster::eventFilter(o, e);
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
        // The last branch has no test of its own and serves the two sub-order fields. Any other
        // object whose F8 arrives here would also open the production order list.
        mv::vcl::guarded([&] {
            if (o == edt_TeileNr)
                _Teileliste_Oeffnen();
            else if (o == edt_OberAuftragNr || o == edt_OberAuftragPos)
                _Auftragsliste_Oeffnen();
            else if (o == edt_BestellNr || o == edt_BestellPos)
                _Bestellliste_Oeffnen();
            else
                _Fertigungsauftragsliste_Oeffnen();
        });
        return true;
    }
    return TFSatzfenster::eventFilter(o, e);
}

// --- kinds -------------------------------------------------------------------------------

QString TFAnforderung_Erfassen::Teileart() const
{
    return cbx_TeileArt->currentIndex() < 0 ? QString() : cbx_TeileArt->currentData().toString();
}

void TFAnforderung_Erfassen::Teileart_Setzen(const QString& Art)
{
    // Trimmed and upper-cased before the search, so " k" selects "K", index 1. findData returns -1
    // for an unknown letter, which shows as no selection rather than as a wrong kind.
    cbx_TeileArt->setCurrentIndex(Art.trimmed().isEmpty() ? -1 : cbx_TeileArt->findData(Art.trimmed().toUpper()));
}

QString TFAnforderung_Erfassen::Oberauftragsart() const
{
    return cbx_OberAuftragArt->currentIndex() < 0 ? QString() : cbx_OberAuftragArt->currentData().toString();
}

// Works like Teileart_Setzen, but a change of index also triggers the handler that empties the
// order fields unless Laedt is set. Outside of loading, call it before filling in the numbers.
void TFAnforderung_Erfassen::Oberauftragsart_Setzen(const QString& Art)
{
    cbx_OberAuftragArt->setCurrentIndex(Art.trimmed().isEmpty() ? -1
                                                                : cbx_OberAuftragArt->findData(Art.trimmed().toUpper()));
}

// Reads the number that _Mengeneinheit_Ermitteln left in the Tag property; -1 means no unit.
int TFAnforderung_Erfassen::Mengeneinheit_Nummer() const
{
    return edt_Mengeneinheit->property("Tag").toInt();
}

void TFAnforderung_Erfassen::_Teileart_Anzeigen()
{
    const QString art = Teileart();
    // The empty case is tested first, because searching for an empty string yields position 0 and
    // would pass for "A". Examples: "K" gives 1, "M" gives 3, and no selection gives -1, which
    // becomes 4 below.
    const int i = art.isEmpty() ? -1 : int(QByteArray(kTeilearten).indexOf(art.toLatin1()));
    Teileart_Index = i < 0 ? 4 : i;
    if (art == QLatin1String("M")) {
        lbl_TeileNr->setText(QStringLiteral("Materialnummer"));
        lbl_TeileBezeichnung->setText(QStringLiteral("Materialbezecihnung"));
    } else if (!art.isEmpty()) {
        lbl_TeileNr->setText(QStringLiteral("Artikelnummer"));
        lbl_TeileBezeichnung->setText(QStringLiteral("Artikelbezeichnung"));
    } else {
        lbl_TeileNr->setText(QStringLiteral("Teilenummer"));
        lbl_TeileBezeichnung->setText(QStringLiteral("Teilebezeichnung"));
    }
}

// --- reading ---------------------------------------------------------------------------

bool TFAnforderung_Erfassen::Kopf_Laden(const QString& Schluessel)
{
    // The key only supplies the number. Whether an empty form or a stored row is shown is decided
    // by Modus in _Anforderung_Oeffnen, so the two have to agree.
    if (!Schluessel.isEmpty())
        AnforderungNr = Schluessel.toInt();
    _Anforderung_Oeffnen();
    return true;
}

// Fills all widgets, either from the stored row or with the defaults of a new requisition. It then
// remembers the values needed for the rights check and runs the dependent lookups. Errors,
// including those of the description lookup, end up in the message at the bottom.
void TFAnforderung_Erfassen::_Anforderung_Oeffnen()
{
    const bool neu = Modus == 0;
    bool da = false;
    QVariant mehnr;
    try {
        {
            // The inner block ends this transaction before the lookups below start their own on
            // the same ta_Lokal.
            TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
            // The outer join keeps a requisition in the result even if it has no unit or its unit
            // number is no longer in MENGEINH.
            auto q = abfrage(ta_Lokal,
                             QStringLiteral("select anf.NUMMER, anf.DATUM, anf.TEILEART, anf.TEILENR, anf.MENGE, anf.MEHNR, "
                                            "anf.TERMIN, anf.ERLEDIGT, anf.BENUTZER, anf.BEMERKUNG, anf.BESTELLNR, "
                                            "anf.BESTPOS, anf.OBERAUFART, anf.OBERAUFNR, anf.OBERAUFPOS, anf.UNTERAUFNR, "
                                            "anf.UNTERAUFPOS, me.MENG_EINH from ANFORDERUNG anf left outer join MENGEINH "
                                            "me on (me.NUMMER = anf.MEHNR) where (anf.NUMMER = :iAnforderungNr)"),
                             {{QStringLiteral("iAnforderungNr"), neu ? -1 : AnforderungNr}});
            q->open();
            // Every field below takes its default when this is false. That is the case for a new
            // requisition, for which -1 is bound, and also for a number that is not found.
            da = !neu && !q->eof();
            const auto feld = [&](const char* n) -> const mv::db::Field& {
                return q->fieldByName(QLatin1String(n));
            };
            Teileart_Setzen(da ? feld("TEILEART").asString() : QString());
            dtp_Datum->setDate(da && !feld("DATUM").isNull() ? feld("DATUM").asDateTime().date() : QDate::currentDate());
            edt_TeileNr->setText(da ? feld("TEILENR").asString().trimmed() : QString());
            edt_Menge->setText(mv::text::formatFloat(QStringLiteral("0.00"), da ? feld("MENGE").asDouble() : 0.0));
            // Stays invalid for a null unit or a new requisition, which later turns into -1 and so
            // into the unit of the part.
            if (da && !feld("MEHNR").isNull())
                mehnr = feld("MEHNR").asInteger();
            if (da && !feld("TERMIN").isNull())
                dtp_Termin->setDate(feld("TERMIN").asDateTime().date());
            else
                fensterbau::datumLeeren(dtp_Termin);
            // Only "J" counts as done; null or any other content is treated as "N". Keeping the
            // normalized letter lets rechtVerletzt compare it directly with the state of the check
            // box.
            m_erledigtAlt = da && feld("ERLEDIGT").asString().trimmed() == QLatin1String("J") ? QStringLiteral("J")
                                                                                               : QStringLiteral("N");
            chbx_Erledigt->setChecked(m_erledigtAlt == QLatin1String("J"));
            edt_Anwender->setText(da ? feld("BENUTZER").asString().trimmed() : Aktueller_Anmeldename.left(20));
            red_Bemerkung->setPlainText(da ? feld("BEMERKUNG").asString() : QString());
            edt_OberAuftragNr->setText(da ? ganzText(feld("OBERAUFNR")) : QString());
            edt_OberAuftragPos->setText(da ? ganzText(feld("OBERAUFPOS")) : QString());
            // A new requisition starts with a production order as parent kind. This runs after the
            // numbers are set and depends on Laedt to keep them from being cleared.
            Oberauftragsart_Setzen(da ? feld("OBERAUFART").asString() : QStringLiteral("F"));
            edt_BestellNr->setText(da ? ganzText(feld("BESTELLNR")) : QString());
            edt_BestellPos->setText(da ? ganzText(feld("BESTPOS")) : QString());
            edt_UnterAuftragNr->setText(da ? ganzText(feld("UNTERAUFNR")) : QString());
            edt_UnterAuftragPos->setText(da ? ganzText(feld("UNTERAUFPOS")) : QString());
            q->close();
            ta.festschreiben();
        }
        // Taken from the widgets and not from the row, so the later comparison in rechtVerletzt is
        // between texts of the same form. An untouched field can then never look changed.
        m_bestellNrAlt = edt_BestellNr->text();
        m_bestellPosAlt = edt_BestellPos->text();
        m_unterAufNrAlt = edt_UnterAuftragNr->text();
        m_unterAufPosAlt = edt_UnterAuftragPos->text();
        // Part kind and part number must already be in the widgets, since both lookups read them
        // from there.
        _Teilebezeichnung_Anzeigen();
        // a new requisition and one without a unit take the part's unit
        _Mengeneinheit_Ermitteln(mehnr.isValid() ? mehnr.toInt() : -1);
        // A new requisition has no parent order number yet, so there is nothing to look up.
        if (da)
            _Oberauftrag_GetDaten();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAnforderung_Erfassen._Anforderung_Oeffnen()"),
                                        QStringLiteral("Problem beim Ermitteln der Anforderungsdaten.\r\n") + fehlerText(e),
                                        fehlerText(e), &e);
    }
}

void TFAnforderung_Erfassen::_Teilebezeichnung_Anzeigen()
{
    // Clears the description whenever kind or number is missing or nothing is found. Errors are
    // not caught here; they go to the caller, which either wraps the call in guarded or reports
    // them itself.
    const QString art = Teileart();
    const QString nr = edt_TeileNr->text().trimmed();
    QString text;
    if (!art.isEmpty() && !nr.isEmpty()) {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        QVariant v;
        // Materials are keyed by a whole number, all other kinds by the article number as text.
        // For a material entered as "12a" no query runs, v stays invalid and the description ends
        // up empty.
        if (art == QLatin1String("M")) {
            bool ok = false;
            const int matNr = nr.toInt(&ok);
            // a material number that is no whole number names no material
            if (ok)
                v = wert(ta_Lokal, QStringLiteral("select MATBEZEICH from MATSTAMM where MATERIALNR = :N"),
                         {{QStringLiteral("N"), matNr}});
        } else {
            // The cast limits the description to its first 2000 characters and delivers it as
            // plain text instead of in the type of the column.
            v = wert(ta_Lokal,
                     QStringLiteral("select cast(substring(ARTIKELBEZ from 1 for 2000) as varchar(2000)) from ARTIKEL "
                                    "where ARTIKELNR = :N"),
                     {{QStringLiteral("N"), nr}});
        }
        ta.festschreiben();
        text = v.toString();
    }
    mem_TeileBezeichnung->setPlainText(text);
}

// With -1 the unit is derived from the part in the form, with any other value it is read from
// MENGEINH directly. The result goes into the field and its Tag property and is also returned.
int TFAnforderung_Erfassen::_Mengeneinheit_Ermitteln(int MehNr)
{
    QString einheit = QLatin1String(kKeineAngabe);
    int nummer = -1;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        std::unique_ptr<mv::db::Query> q;
        // The unit from BESTELL_ME wins over the one from MEHNR. If BESTELL_ME is null and MEHNR
        // is 5, me1 finds no row, me2 does, and the result is unit 5 with its name. If neither
        // join matches, the placeholder text and -1 come back.
        const QString kopf = QStringLiteral(
            "select case when me1.MENG_EINH is not null then me1.MENG_EINH when me2.MENG_EINH is not null then "
            "me2.MENG_EINH else '<nicht angegeben>' end as MENGENEINHEIT, case when me1.NUMMER is not null then "
            "me1.NUMMER when me2.NUMMER is not null then me2.NUMMER else -1 end as MENGENEINHEIT_NUMMER ");
        if (MehNr == -1) {
            edt_TeileNr->setText(edt_TeileNr->text().trimmed());
            const QString art = Teileart();
            const QVariantMap w{{QStringLiteral("cTeileNr"), edt_TeileNr->text()}};
            // Compares with the text column MATERIALNR_STR, so both branches can bind the part
            // number as it stands in the field.
            if (art == QLatin1String("M"))
                q = abfrage(ta_Lokal,
                            kopf + QStringLiteral("from MATSTAMM m left outer join MENGEINH me1 on (m.BESTELL_ME = "
                                                  "me1.NUMMER) left outer join MENGEINH me2 on (m.MEHNR = me2.NUMMER) "
                                                  "where (m.MATERIALNR_STR = :cTeileNr)"),
                            w);
            else if (!art.isEmpty())
                q = abfrage(ta_Lokal,
                            kopf + QStringLiteral("from ARTIKEL a left outer join MENGEINH me1 on (a.BESTELL_ME = "
                                                  "me1.NUMMER) left outer join MENGEINH me2 on (a.MEHNR = me2.NUMMER) "
                                                  "where (a.ARTIKELNR = :cTeileNr)"),
                            w);
        } else {
            q = abfrage(ta_Lokal,
                        QStringLiteral("select me.MENG_EINH as MENGENEINHEIT, me.NUMMER as MENGENEINHEIT_NUMMER from "
                                       "MENGEINH me where (me.NUMMER = :iMehNr)"),
                        {{QStringLiteral("iMehNr"), MehNr}});
        }
        // Without a part kind no query was built, and the presets from the top, placeholder and
        // -1, are kept.
        if (q) {
            q->open();
            if (!q->eof()) {
                einheit = q->fieldByName(QStringLiteral("MENGENEINHEIT")).asString().trimmed();
                nummer = q->fieldByName(QStringLiteral("MENGENEINHEIT_NUMMER")).asInteger();
            }
            q->close();
        }
        ta.festschreiben();
    } catch (const std::exception&) {
        // A failed lookup counts as no unit and gives no message. The values are reset because the
        // error may have come after one of them was already read.
        einheit = QLatin1String(kKeineAngabe);
        nummer = -1;
    }
    // Text and Tag have to change together: the user sees the text, but werte saves the Tag.
    edt_Mengeneinheit->setText(einheit);
    edt_Mengeneinheit->setProperty("Tag", nummer);
    return nummer;
}

void TFAnforderung_Erfassen::_Oberauftrag_GetDaten()
{
    // Cleared before anything is checked, so that an early return cannot leave the data of the
    // previous order next to the new number.
    lbl_KundenDaten->clear();
    lbl_TeileDaten->clear();
    red_TeileDaten->clear();
    const QString art = Oberauftragsart();
    const QString nr = edt_OberAuftragNr->text().trimmed();
    if (art.isEmpty() || nr.isEmpty())
        return;
    try {
        bool ok = false;
        const int auftrag = nr.toInt(&ok);
        if (!ok)
            throw std::runtime_error(QStringLiteral("\"%1\" ist keine Auftragsnummer.").arg(nr).toStdString());
        // An empty or unreadable position is not an error here; the procedure receives -1 in its
        // place, for example for an order number typed before its position.
        bool posOk = false;
        int pos = edt_OberAuftragPos->text().trimmed().toInt(&posOk);
        if (!posOk)
            pos = -1;
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Lokal, QStringLiteral("ANFORDERUNG_OBERAUFTRAG_DATEN"),
                          {{QStringLiteral("I_CAUFTRAGART"), art},
                           {QStringLiteral("I_IAUFTRAGNR"), auftrag},
                           {QStringLiteral("I_IAUFTRAGPOS"), pos}});
        p->execProc();
        lbl_KundenDaten->setText(p->paramByName(QStringLiteral("O_CKUNDENDATEN")).asString());
        lbl_TeileDaten->setText(p->paramByName(QStringLiteral("O_CTEILENUMMER")).asString());
        red_TeileDaten->setPlainText(p->paramByName(QStringLiteral("O_CTEILEBEZEICHNUNG")).asString());
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The error may have struck after the first labels were filled, so all three are emptied
        // again rather than showing half a result.
        lbl_KundenDaten->clear();
        lbl_TeileDaten->clear();
        red_TeileDaten->clear();
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAnforderung_Erfassen._Oberauftrag_GetDaten()"),
                                        QStringLiteral("Problem beim Ermitteln der Oberauftragsdaten zu Anforderung."),
                                        fehlerText(e), &e);
    }
}

// --- lists -------------------------------------------------------------------------------

void TFAnforderung_Erfassen::_Teileliste_Oeffnen()
{
    // The kind has to be known first, because it decides between the material list and the article
    // list.
    const QString art = Teileart();
    if (art.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte legen Sie fest, von welcher Teileart die Anforderung sein soll."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    QString nr;
    // The material list hands back an int and the article list a text; both are brought to text so
    // that the rest can treat them alike. Cancelling either one leaves the form as it was.
    if (art == QLatin1String("M")) {
        int matNr = 0;
        if (!_Materialliste_Auswahl(matNr))
            return;
        nr = QString::number(matNr);
    } else if (!_Artikelliste_Auswahl(nr)) {
        return;
    }
    if (nr.trimmed().isEmpty())
        return;
    edt_TeileNr->setText(nr.trimmed());
    // Setting text by code does not emit editingFinished, so the lookups that typing would trigger
    // are called here explicitly.
    _Teilebezeichnung_Anzeigen();
    _Mengeneinheit_Ermitteln(-1);
}

void TFAnforderung_Erfassen::_Auftragsliste_Oeffnen()
{
    const QString art = Oberauftragsart();
    // Production orders come from the same picker as the sub-order, but here the parent order data
    // is looked up as well.
    if (art == QLatin1String("F")) {
        QString nr, pos;
        if (fertigungsauftragWaehlen(nr, pos)) {
            edt_OberAuftragNr->setText(nr);
            edt_OberAuftragPos->setText(pos);
            _Oberauftrag_GetDaten();
        }
        return;
    }
    if (art != QLatin1String("K"))
        return;
    const QString klasse = QStringLiteral("TFAufOffPos");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    // the order kind preset to quantity contracts; the first position
    // ticked and taken over ("Übernehmen")
    const std::optional<QList<QVariantMap>> zeilen =
        Schnittstelle<IAuftragspositionsauswahl>().Offene_Positionen_Waehlen(this, 0, QString(), 1);
    // Chained so that no case needs its own test: a missing result becomes an empty list, the
    // first element of an empty list is an empty map, and its AUFTRAGNR is an empty text. The
    // check below then leaves the form unchanged.
    const QVariantMap position = zeilen.value_or(QList<QVariantMap>()).value(0);
    const QString auftrag = position.value(QStringLiteral("AUFTRAGNR")).toString().trimmed();
    if (auftrag.isEmpty())
        return;
    edt_OberAuftragNr->setText(auftrag);
    edt_OberAuftragPos->setText(position.value(QStringLiteral("AUFPOS")).toString().trimmed());
    _Oberauftrag_GetDaten();
}

void TFAnforderung_Erfassen::_Fertigungsauftragsliste_Oeffnen()
{
    QString nr, pos;
    if (!fertigungsauftragWaehlen(nr, pos))
        return;
    edt_UnterAuftragNr->setText(nr);
    edt_UnterAuftragPos->setText(pos);
}

// Lets the user pick a production order position and returns its order number and position as
// text. Nr and Pos are written only when the result is true, so callers must not use them
// otherwise.
bool TFAnforderung_Erfassen::fertigungsauftragWaehlen(QString& Nr, QString& Pos)
{
    const QString klasse = QStringLiteral("TFLAufPList");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return false;
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, this);
    if (!f)
        return false;
    // a list window: shown modally as a plain window
    f->setFormStyle(mv::vcl::FormStyle::Normal);
    // the list hands back the picked production order; its highlighted row
    // is the picked position (LAUFPOS by NUMMER), read before it is freed
    const TAuswahl auftrag = _Auswahl_Modal(f, false);
    QString zeile;
    // If the created form is not a TFListenfenster, zeile stays empty and the pick is treated as
    // cancelled.
    if (auto* liste = qobject_cast<TFListenfenster*>(f))
        zeile = liste->Aktueller_Schluessel();
    f->free();
    // Both are required: the selection proves that something was picked, the row key tells which
    // position it was.
    if (auftrag.Nummer.trimmed().isEmpty() || zeile.isEmpty())
        return false;
    // The row key is not the position itself and has to be resolved through LAUFPOS. A key 812
    // belonging to order 4711, position 3 would yield "4711" and "3". If the row has vanished in
    // the meantime, the result is false.
    TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Lokal, QStringLiteral("select AUFTRAGNR, POS from LAUFPOS where NUMMER = :N"),
                     {{QStringLiteral("N"), zeile.toInt()}});
    q->open();
    const bool da = !q->eof();
    if (da) {
        Nr = QString::number(q->field(0).asInteger());
        Pos = QString::number(q->field(1).asInteger());
    }
    q->close();
    ta.festschreiben();
    return da;
}

void TFAnforderung_Erfassen::_Bestellliste_Oeffnen()
{
    auto* liste = mv::vcl::createForm<TFOffBest>(this);
    liste->_Set_Aufrufer(QStringLiteral("Anforderung_Erfassen"));
    // the overview may free itself when it closes after the take-over
    QPointer<TFOffBest> f(liste);
    f->showModal();
    if (!f)
        return;
    // Everything needed is copied out before the form is freed below. A number of 0 or less counts
    // as no order chosen.
    const bool ok = !f->Abgebrochen && f->Gewaehlte_BestNr > 0;
    const int nr = f->Gewaehlte_BestNr;
    const int pos = f->Gewaehlte_BestPos;
    f->free();
    if (!ok)
        return;
    edt_BestellNr->setText(QString::number(nr));
    edt_BestellPos->setText(QString::number(pos));
}

// --- saving ------------------------------------------------------------------------------

QVariantMap TFAnforderung_Erfassen::werte() const
{
    // Collects the form contents keyed by the column names of ANFORDERUNG. Amounts or numbers that
    // cannot be read throw, with a text naming the bad input, so the map is either complete or not
    // delivered at all.
    QVariantMap w;
    const QDate datum = fensterbau::datum(dtp_Datum);
    // Stored with the time 00:00. A missing date becomes a null that still carries its type, and
    // the same goes for the delivery date below.
    w.insert(QStringLiteral("DATUM"), datum.isValid() ? QVariant(QDateTime(datum, QTime(0, 0)))
                                                      : QVariant(QMetaType(QMetaType::QDateTime)));
    w.insert(QStringLiteral("TEILEART"), Teileart());
    w.insert(QStringLiteral("TEILENR"), edt_TeileNr->text().trimmed());
    const QString mengeText = edt_Menge->text().trimmed();
    double menge = 0;
    if (!mv::text::tryStrToFloat(mengeText, menge))
        throw std::runtime_error(QStringLiteral("\"%1\" ist keine gültige Menge.").arg(mengeText).toStdString());
    w.insert(QStringLiteral("MENGE"), menge);
    const int mehNr = Mengeneinheit_Nummer();
    // -1 is only the form's own mark for no unit. Saved as null, it makes the next load fall back
    // to the unit of the part again.
    w.insert(QStringLiteral("MEHNR"), mehNr == -1 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(mehNr));
    const QDate termin = fensterbau::datum(dtp_Termin);
    w.insert(QStringLiteral("TERMIN"), termin.isValid() ? QVariant(QDateTime(termin, QTime(0, 0)))
                                                        : QVariant(QMetaType(QMetaType::QDateTime)));
    w.insert(QStringLiteral("ERLEDIGT"), chbx_Erledigt->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    w.insert(QStringLiteral("BENUTZER"), edt_Anwender->text().trimmed().left(20));
    w.insert(QStringLiteral("BEMERKUNG"), red_Bemerkung->toPlainText());
    w.insert(QStringLiteral("BESTELLNR"), ganzzahl(edt_BestellNr, "Bestellnummer"));
    w.insert(QStringLiteral("BESTPOS"), ganzzahl(edt_BestellPos, "Bestellposition"));
    const QString art = Oberauftragsart();
    // The parent order kind is optional and becomes null when empty, unlike the part kind, which
    // Kopf_Speichern has already required.
    w.insert(QStringLiteral("OBERAUFART"), art.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(art));
    w.insert(QStringLiteral("OBERAUFNR"), ganzzahl(edt_OberAuftragNr, "Auftragsnummer"));
    w.insert(QStringLiteral("OBERAUFPOS"), ganzzahl(edt_OberAuftragPos, "Auftragsposition"));
    w.insert(QStringLiteral("UNTERAUFNR"), ganzzahl(edt_UnterAuftragNr, "Fertigungsauftragsnummer"));
    w.insert(QStringLiteral("UNTERAUFPOS"), ganzzahl(edt_UnterAuftragPos, "Fertigungsauftragsposition"));
    return w;
}

// Returns what was changed without permission, or an empty string. The phrase is put into the
// middle of the message in Kopf_Speichern, so it needs its article and the accusative case.
QString TFAnforderung_Erfassen::rechtVerletzt() const
{
    const auto gesperrt = [](const QWidget* w) { return !w->isEnabled() || w->isHidden(); };
    const QString erledigt = chbx_Erledigt->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    if (erledigt != m_erledigtAlt && gesperrt(chbx_Erledigt))
        return QStringLiteral("das Erledigt-Kennzeichen");
    // Locking the field does not stop a change by code, for instance by the order picker. If
    // "4500" was loaded, "4501" was picked and the number field is disabled, the texts differ and
    // saving is refused. Number and position are judged as a pair, so one locked field protects
    // both.
    if ((edt_BestellNr->text().trimmed() != m_bestellNrAlt || edt_BestellPos->text().trimmed() != m_bestellPosAlt)
        && (gesperrt(edt_BestellNr) || gesperrt(edt_BestellPos)))
        return QStringLiteral("die zugeordnete Bestellung");
    if ((edt_UnterAuftragNr->text().trimmed() != m_unterAufNrAlt
         || edt_UnterAuftragPos->text().trimmed() != m_unterAufPosAlt)
        && (gesperrt(edt_UnterAuftragNr) || gesperrt(edt_UnterAuftragPos)))
        return QStringLiteral("den zugeordneten Fertigungsauftrag");
    return QString();
}

bool TFAnforderung_Erfassen::schreiben(bool neu)
{
    // Number 0 requests a new row. werte is passed as a function, so its exceptions arise inside
    // _Anforderung_Schreiben and not at this line.
    const TErgebnis<int> r = _Anforderung_Schreiben(ta_Lokal, neu ? 0 : AnforderungNr, [this] { return werte(); });
    if (!_Ergebnis_Zeigen(r, neu ? QStringLiteral("TFAnforderung_Erfassen._Insert_Anforderung()")
                                 : QStringLiteral("TFAnforderung_Erfassen._Update_Anforderung()")))
        return false;
    // Read only after _Ergebnis_Zeigen has returned true. After an insert this is how the form
    // learns its new number.
    AnforderungNr = *r;
    return true;
}

bool TFAnforderung_Erfassen::_Insert_Anforderung()
{
    return schreiben(true);
}

bool TFAnforderung_Erfassen::_Update_Anforderung()
{
    return schreiben(false);
}

// The dialog stays open when saving fails, so the input is not lost. Abgebrochen is reset before
// close(), so that code running on closing already sees the final outcome.
bool TFAnforderung_Erfassen::_Speichern()
{
    if (!Speichern())
        return false;
    Abgebrochen = false;
    close();
    return true;
}

bool TFAnforderung_Erfassen::Kopf_Speichern()
{
    // Checks run before any database access, and each refusal tells the user why. Part kind and
    // part number are the only entries that must be filled in.
    if (Teileart().isEmpty() || edt_TeileNr->text().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Speichern nicht möglich. Bitte geben Sie Teileart und Teilenummer an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    const QString verletzt = rechtVerletzt();
    if (!verletzt.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Speichern nicht möglich. Sie haben keine Berechtigung, ") + verletzt
                                + QStringLiteral(" zu ändern."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    const bool ok = Modus == 0 ? _Insert_Anforderung() : _Update_Anforderung();
    // AnforderungNr was updated by schreiben, so for a new requisition this passes on the number
    // just assigned.
    if (ok)
        Kopf_Gezeigt(QString::number(AnforderungNr));
    return ok;
}

// Shared by the button and the Escape key. The flag is set before closing, so the caller can tell
// a cancelled dialog from a saved one.
void TFAnforderung_Erfassen::btn_AbbrechenClick()
{
    Abgebrochen = true;
    close();
}
