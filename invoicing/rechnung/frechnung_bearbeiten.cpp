// The invoice window's editing: head fields, addresses, texts and the tabs,
// the position grid's edits, articles and additional costs added by hand,
// order positions, renumbering and paging. The work on the database is the
// invoice service's; the window stores each field when it is left.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/auswahl.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/zusatzartikelauswahl.h"
#include "core/services/steuerelemente.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/daten/positionswahl.h"
#include "invoicing/rechnung/frechnung.h"
#include "core/data/datenzugriff.h"
#include "platform/vcl/buttons.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "partners/daten/kundenwahl.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

T_dataRechnung* rechnungsdienst()
{
    return _DataRechnung();
}

// a number typed in the grid: German form first, then the plain one
bool zahlLesen(const QString& text, double& wert)
{
    // The German reading comes first because the point is its thousands separator: "1.234,50"
    // gives 1234.5 and "1.234" gives 1234. "12.5" is no valid German grouping, so it falls through
    // to the plain reading and gives 12.5. Turning the order round would read "1.234" as a little
    // over one. If both readings fail, the function returns false and the text must not be stored.
    bool ok = false;
    QString t = text.trimmed();
    wert = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        wert = t.toDouble(&ok);
    return ok;
}

// lookup rows (NUMMER, BEZEICHNUNG) into a combo, the first entry "none"
void auswahlFuellen(QComboBox* c, const QString& sql)
{
    c->clear();
    // The blank entry at index 0 carries an invalid QVariant. auswahlSetzen falls back to this
    // index, and choosing it hands kopfSpeichern a value-less QVariant, so it has to stay the
    // first entry.
    c->addItem(QString(), QVariant());
    // Without the global data module the combo keeps just the blank entry, so the window can still
    // be built and filled.
    if (!_dataGlobal)
        return;
    try {
        mv::db::Transaction ta;
        ta.setParams(rcParameter());
        TransaktionsWaechter w(gebunden(&ta));
        auto q = abfrage(&ta, sql);
        q->open();
        for (; !q->eof(); q->next())
            c->addItem(q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString(),
                       q->fieldByName(QStringLiteral("NUMMER")).asInteger());
        q->close();
        w.festschreiben();
    } catch (const std::exception& e) {
        // A failed lookup is reported and not passed on. The combo keeps the blank entry and
        // whatever rows were added before the error, and building the window goes on.
        _Fehlermeldung(QStringLiteral("TFRechnung.FormCreate()"),
                                    QStringLiteral("Problem beim Öffnen der Auswahllisten."), fehlerText(e), &e);
    }
}

void auswahlSetzen(QComboBox* c, const QVariant& nummer)
{
    // A null number selects index 0, and so does a number that findData does not find (-1). Such a
    // number is shown as blank, but nothing is stored by that: setCurrentIndex does not raise
    // activated, the signal the storing hangs on.
    const int i = nummer.isValid() && !nummer.isNull() ? c->findData(nummer.toInt()) : 0;
    c->setCurrentIndex(i < 0 ? 0 : i);
}

// the head columns shown in plain line edits, page by page
struct Kopffeld {
    // The column name has several uses: the key into m_kopf and Kopffelder, the field handed to
    // kopfSpeichern, and the tail of the edit's object name. It is read as Latin-1, while the
    // title is read as UTF-8 because of its umlauts and "ß".
    const char* spalte;
    const char* titel;
};
// The order here is the order on the page. kopfFuellen fetches LAND, PLZ, ORT and PLZ_ORT from
// Kopffelder by name and uses the pointers untested, so removing or renaming one of these entries
// means changing that method too.
const Kopffeld kRechnungsadresse[] = {{"ANREDE", "Anrede"},   {"NAME", "Name"},   {"BEZEICHNUNG", "Bezeichnung"},
                                      {"STRASSE", "Straße"},  {"PLZ_ORT", "PLZ / Ort"}, {"LAND", "Land"},
                                      {"PLZ", "PLZ"},         {"ORT", "Ort"}};
const Kopffeld kLieferadresse[] = {{"LNAME", "Name"},       {"LBEZEICH", "Bezeichnung"}, {"LSTRASSE", "Straße"},
                                   {"LPLZ_ORT", "PLZ / Ort"}, {"LLAND", "Land"},          {"LPLZ", "PLZ"},
                                   {"LORT", "Ort"}};
// kopfFuellen lists these five columns again to make them read-only, since this page is not locked
// as a whole. A column added here but not there would stay editable on a cancelled invoice.
const Kopffeld kKopfdaten[] = {{"BESTELLNR", "Bestellnummer"}, {"PROJEKTNR", "Projektnummer"},
                               {"LIEFSCH", "Lieferschein"},   {"UST_ID", "USt-IdNr."},
                               {"RECHNUNG_EMAIL_ADRESSE", "E-Mail-Adresse"}};

// the grid's editable columns and the position column each writes
QString positionsSpalte(int spalte)
{
    // This mapping serves twice: kopfFuellen makes a cell editable when its column has a name
    // here, and positionGeaendert stores under that name. A typed price in column 5, for instance,
    // goes to EPREIS. An empty result means the column is not typed in; the check box in column 13
    // is handled apart from this. When grid columns move, these numbers must move with them.
    switch (spalte) {
    case 3:
        return QStringLiteral("ARTIKELBEZ");
    case 4:
        return QStringLiteral("RMENGE");
    case 5:
        return QStringLiteral("EPREIS");
    case 6:
        return QStringLiteral("RABATT");
    case 14:
        return QStringLiteral("BEMERKUNG");
    default:
        return QString();
    }
}

} // namespace

// Builds the command row, the tabs and the signal connections. pnl_Container, grd_Positionen and
// btn_Aktualisieren have to exist beforehand, as they are used here as parent, grid and signal
// target. The widgets are created before the connections at the end, because those take the member
// pointers as they stand at that moment.
void TFRechnung::kopfBauen(QVBoxLayout* innen)
{
    // the position commands beside the grid
    auto* leiste = new QHBoxLayout();
    btn_Artikel = mv::vcl::button(pnl_Container, QStringLiteral("btn_Artikel"), QStringLiteral("+ Artikel"));
    btn_Zusatz = mv::vcl::button(pnl_Container, QStringLiteral("btn_Zusatz"), QStringLiteral("+ Zusatz"));
    btn_Auftraege = mv::vcl::button(pnl_Container, QStringLiteral("btn_Auftraege"), QStringLiteral("+ Aufträge"));
    btn_PosNummerieren = mv::vcl::button(pnl_Container, QStringLiteral("btn_PosNummerieren"), QStringLiteral("Positionsnummern neu vergeben"));
    btn_PosSortieren = mv::vcl::button(pnl_Container, QStringLiteral("btn_PosSortieren"), QStringLiteral("Positionsnnummern nach Kriterien neu vergeben"));
    btn_KontenZuweisen = mv::vcl::button(pnl_Container, QStringLiteral("btn_KontenZuweisen"), QStringLiteral("Konten zuweisen"));
    btn_Erster = mv::vcl::button(pnl_Container, QStringLiteral("btn_Erster"), QStringLiteral("|<"));
    btn_Zurueck = mv::vcl::button(pnl_Container, QStringLiteral("btn_Zurueck"), QStringLiteral("<"));
    btn_Vor = mv::vcl::button(pnl_Container, QStringLiteral("btn_Vor"), QStringLiteral(">"));
    btn_Letzter = mv::vcl::button(pnl_Container, QStringLiteral("btn_Letzter"), QStringLiteral(">|"));
    // the steps as wide as their signs: the row stays inside a small screen's width
    for (QPushButton* b : {btn_Erster, btn_Zurueck, btn_Vor, btn_Letzter})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    for (QPushButton* b : {btn_Erster, btn_Zurueck, btn_Vor, btn_Letzter, btn_Artikel, btn_Zusatz, btn_Auftraege,
                           btn_PosNummerieren, btn_PosSortieren, btn_KontenZuweisen})
        leiste->addWidget(b);
    leiste->addStretch(1);
    innen->addLayout(leiste);

    pgc_Details = new QTabWidget(pnl_Container);
    pgc_Details->setObjectName(QStringLiteral("pgc_Details"));
    // Creates a page and appends it as a tab, so the order of the calls is the order of the tabs.
    // The object name matters beyond this method: kopfFuellen finds the delivery address,
    // corrections, payments and reminders pages through it.
    const auto seite = [this](const char* name, const QString& titel) {
        auto* w = new QWidget(pgc_Details);
        w->setObjectName(QLatin1String(name));
        pgc_Details->addTab(w, titel);
        return w;
    };
    // Creates one line edit for a head column and registers it in Kopffelder under the column
    // name. That entry lets kopfFuellen fill the edit in its general loop, so a new plain field
    // needs no filling code of its own.
    const auto feld = [this](QWidget* owner, QFormLayout* f, const Kopffeld& k) {
        auto* e = new QLineEdit(owner);
        e->setObjectName(QStringLiteral("edt_") + QLatin1String(k.spalte));
        f->addRow(QString::fromUtf8(k.titel), e);
        const QString spalte = QLatin1String(k.spalte);
        Kopffelder.insert(spalte, e);
        // editingFinished comes on Enter and also whenever the field loses the focus. The
        // comparison with m_kopf keeps mere tabbing through the fields from writing to the
        // database, and m_fuellen keeps the handler quiet while the window is being filled.
        connect(e, &QLineEdit::editingFinished, this, [this, e, spalte] {
            if (!m_fuellen && e->text() != m_kopf.value(spalte).toString())
                kopfSpeichern(spalte, e->text().trimmed());
        });
    };

    // invoice address with the customer
    pnl_Adressen = seite("tsRechnungsadresse", QStringLiteral("Rechnungsadresse"));
    auto* fa = new QFormLayout(pnl_Adressen);
    auto* kundeZeile = new QHBoxLayout();
    edt_KundenNr = new QLineEdit(pnl_Adressen);
    edt_KundenNr->setObjectName(QStringLiteral("edt_KundenNr"));
    btn_KundeF8 = mv::vcl::button(pnl_Adressen, QStringLiteral("btn_KundeF8"), QStringLiteral("F8"));
    btn_KundennummerAendern = mv::vcl::button(pnl_Adressen, QStringLiteral("btn_KundennummerAendern"), QStringLiteral("Kundennummer ändern"));
    btn_KundeStamm = mv::vcl::button(pnl_Adressen, QStringLiteral("btn_KundeStamm"), QStringLiteral("in Kundenstamm"));
    kundeZeile->addWidget(edt_KundenNr);
    kundeZeile->addWidget(btn_KundeF8);
    kundeZeile->addWidget(btn_KundennummerAendern);
    kundeZeile->addWidget(btn_KundeStamm);
    fa->addRow(QStringLiteral("Kundennummer"), kundeZeile);
    cbx_Ansprechpartner = new QComboBox(pnl_Adressen);
    cbx_Ansprechpartner->setObjectName(QStringLiteral("cbx_Ansprechpartner"));
    fa->addRow(QStringLiteral("Ansprechpartner"), cbx_Ansprechpartner);
    for (const Kopffeld& k : kRechnungsadresse)
        feld(pnl_Adressen, fa, k);
    // the pages' fields in two columns: the positions keep their room on a small screen
    fensterbau::zweiSpalten(fa, 5);

    QWidget* lief = seite("tsLieferadresse", QStringLiteral("Lieferadresse"));
    auto* fl = new QFormLayout(lief);
    for (const Kopffeld& k : kLieferadresse)
        feld(lief, fl, k);
    fensterbau::zweiSpalten(fl, 4);

    QWidget* daten = seite("tsKopfdaten", QStringLiteral("Kopfdaten"));
    auto* fk = new QFormLayout(daten);
    for (const Kopffeld& k : kKopfdaten)
        feld(daten, fk, k);
    cbx_Bearbeiter = new QComboBox(daten);
    cbx_Bearbeiter->setObjectName(QStringLiteral("cbx_Bearbeiter"));
    // Editable because the list holds at most the name of the current login. kopfFuellen shows the
    // stored clerk through setCurrentText, which in a non-editable combo could not show a name
    // missing from the list.
    cbx_Bearbeiter->setEditable(true);
    cbx_Zahlziel = new QComboBox(daten);
    cbx_Zahlziel->setObjectName(QStringLiteral("cbx_Zahlziel"));
    cbx_Lieferbed = new QComboBox(daten);
    cbx_Lieferbed->setObjectName(QStringLiteral("cbx_Lieferbed"));
    cbx_Versandart = new QComboBox(daten);
    cbx_Versandart->setObjectName(QStringLiteral("cbx_Versandart"));
    dte_Druckdatum = new QDateEdit(daten);
    dte_Druckdatum->setObjectName(QStringLiteral("dte_Druckdatum"));
    dte_Druckdatum->setCalendarPopup(true);
    dte_Druckdatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // QDateEdit has no empty state, so the minimum date stands for "no date" and is displayed as
    // this text. It has to be a blank and not an empty string, since an empty one switches the
    // special display off. kopfFuellen sets the minimum for a missing date, and the handler of the
    // field turns it back into a null value.
    dte_Druckdatum->setSpecialValueText(QStringLiteral(" "));
    dte_Druckdatum->setMinimumDate(QDate(1900, 1, 1));
    lbl_Zieldatum = new QLabel(daten);
    lbl_Zieldatum->setObjectName(QStringLiteral("lbl_Zieldatum"));
    chk_Exportiert = new QCheckBox(QStringLiteral("Rechnung ist exportiert"), daten);
    chk_Exportiert->setObjectName(QStringLiteral("chk_Exportiert"));
    fk->addRow(QStringLiteral("Bearbeiter"), cbx_Bearbeiter);
    fk->addRow(QStringLiteral("Zahlungsziel"), cbx_Zahlziel);
    fk->addRow(QStringLiteral("Lieferbedingung"), cbx_Lieferbed);
    fk->addRow(QStringLiteral("Versandart"), cbx_Versandart);
    fk->addRow(QStringLiteral("Rechnungsdatum"), dte_Druckdatum);
    fk->addRow(QStringLiteral("Fällig"), lbl_Zieldatum);
    fk->addRow(QString(), chk_Exportiert);
    fensterbau::zweiSpalten(fk, 6);

    QWidget* texte = seite("tsTexte", QStringLiteral("Texte"));
    auto* ft = new QVBoxLayout(texte);
    // Header and footer text each get a panel of their own because they are locked separately: on
    // an exported invoice the header panel is disabled while the footer panel stays enabled.
    pnl_Vorspann = new QWidget(texte);
    pnl_Vorspann->setObjectName(QStringLiteral("pnl_Vorspann"));
    pnl_Nachspann = new QWidget(texte);
    pnl_Nachspann->setObjectName(QStringLiteral("pnl_Nachspann"));
    red_Vorspann = new QTextEdit(pnl_Vorspann);
    red_Vorspann->setObjectName(QStringLiteral("red_Vorspann"));
    red_Nachspann = new QTextEdit(pnl_Nachspann);
    red_Nachspann->setObjectName(QStringLiteral("red_Nachspann"));
    for (auto [pnl, red, titel] : {std::tuple{pnl_Vorspann, red_Vorspann, QStringLiteral("Vorspann")},
                                   std::tuple{pnl_Nachspann, red_Nachspann, QStringLiteral("Nachspann")}}) {
        auto* l = new QVBoxLayout(pnl);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(titel, pnl));
        l->addWidget(red);
        red->setAcceptRichText(false);
        red->setFont(QFont(QStringLiteral("Arial"), 10));
        // QTextEdit has no editingFinished signal. The window therefore watches the focus-out
        // event of these edits in eventFilter and stores the text there; without the filter,
        // changes would never be saved.
        red->installEventFilter(this);
        ft->addWidget(pnl);
    }

    QWidget* korrektur = seite("tsKorrekturrechnungen", QStringLiteral("Korrekturrechnungen"));
    QWidget* zahlungen = seite("tsZahlungen", QStringLiteral("Zahlungen"));
    auto* fz = new QVBoxLayout(zahlungen);
    chk_Erledigt = new QCheckBox(QStringLiteral("Rechnung ist bezahlt"), zahlungen);
    chk_Erledigt->setObjectName(QStringLiteral("chk_Erledigt"));
    // The paid mark is for display: kopfFuellen sets the tick from ERLEDIGT, and this method
    // connects no handler that would store a click.
    chk_Erledigt->setEnabled(false);
    fz->addWidget(chk_Erledigt);
    reiterBauen(zahlungen, fz, korrektur);

    QWidget* mahnung = seite("tsMahnungen", QStringLiteral("Mahnungen"));
    auto* fm = new QVBoxLayout(mahnung);
    lbl_Mahnung = new QLabel(mahnung);
    lbl_Mahnung->setObjectName(QStringLiteral("lbl_Mahnung"));
    fm->addWidget(lbl_Mahnung);
    fm->addStretch(1);

    QWidget* mail = seite("tsEMailVersand", QStringLiteral("E-Mail-Versand"));
    auto* fe = new QVBoxLayout(mail);
    chk_RechnungEmail = new QCheckBox(QStringLiteral("Rechnung per E-Mail"), mail);
    chk_RechnungEmail->setObjectName(QStringLiteral("chk_RechnungEmail"));
    fe->addWidget(chk_RechnungEmail);
    btn_EMailDatenNeu = mv::vcl::button(mail, QStringLiteral("btn_EMailDatenNeu"), QStringLiteral("Daten neu ermitteln"));
    fe->addWidget(btn_EMailDatenNeu);
    connect(btn_EMailDatenNeu, &QPushButton::clicked, this, [this] { btn_EMailDatenNeuClick(); });
    // the dispatch log of the invoice's e-mail orders
    grd_EMailVP = new QTableWidget(0, 4, mail);
    grd_EMailVP->setObjectName(QStringLiteral("grd_EMailVP"));
    grd_EMailVP->setHorizontalHeaderLabels({QStringLiteral("E-Mail"), QStringLiteral("Protokoll"),
                                            QStringLiteral("Versendet"), QStringLiteral("Versanddatum")});
    grd_EMailVP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_EMailVP->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_EMailVP->horizontalHeader()->setStretchLastSection(true);
    fe->addWidget(grd_EMailVP, 1);

    QWidget* bemerkung = seite("tsBemerkung", QStringLiteral("Bemerkung"));
    auto* fb = new QVBoxLayout(bemerkung);
    mem_BemerkungIntern = new QTextEdit(bemerkung);
    mem_BemerkungIntern->setObjectName(QStringLiteral("mem_BemerkungIntern"));
    mem_BemerkungIntern->setAcceptRichText(false);
    mem_BemerkungIntern->installEventFilter(this);
    fb->addWidget(mem_BemerkungIntern);
    innen->addWidget(pgc_Details, 1);

    // lookups and the user list
    auswahlFuellen(cbx_Zahlziel, QStringLiteral("select NUMMER, BEZEICHNUNG from ZAHLUNGSZIELE order by BEZEICHNUNG"));
    auswahlFuellen(cbx_Lieferbed, QStringLiteral("select NUMMER, BEZEICHNUNG from LIEFERBED order by BEZEICHNUNG"));
    auswahlFuellen(cbx_Versandart, QStringLiteral("select NUMMER, BEZEICHNUNG from VERSANDARTEN order by BEZEICHNUNG"));
    if (!Aktueller_Anmeldename.isEmpty())
        cbx_Bearbeiter->addItem(Aktueller_Anmeldename);

    // storing what was changed
    connect(edt_KundenNr, &QLineEdit::editingFinished, this, [this] {
        // A read-only edit also reports editingFinished when it loses the focus, so the lock is
        // tested here as well. Otherwise leaving the locked field could set off a change of
        // customer.
        if (m_fuellen || edt_KundenNr->isReadOnly())
            return;
        const QString k = edt_KundenNr->text().trimmed();
        if (k == m_kopf.value(QStringLiteral("KUNDENNR")).toString().trimmed())
            return;
        // A typed number is set without the salutation flag, one picked through F8 with it. If the
        // service refuses the number, the focus goes back to the field so that it can be corrected
        // at once.
        if (!_Kunde_Eingeben(k, false)) {
            edt_KundenNr->setFocus();
            return;
        }
    });
    connect(btn_KundeF8, &QPushButton::clicked, this, [this] {
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            _Kunde_Eingeben(QString::number(k->KundenNr), true);
    });
    connect(btn_KundennummerAendern, &QPushButton::clicked, this, [this] { btn_KundennummerAendernClick(); });
    connect(btn_KundeStamm, &QPushButton::clicked, this, [this] {
        const QString k = m_kopf.value(QStringLiteral("KUNDENNR")).toString().trimmed();
        if (!k.isEmpty())
            _Kunde_Oeffnen_Text(k);
    });
    const auto auswahlSpeichern = [this](QComboBox* c, const QString& spalte) {
        // activated is raised by the user's choice and not by setCurrentIndex, so filling the
        // combo does not store anything. The number kept as item data is saved, not the visible
        // text; the blank entry passes an invalid QVariant.
        connect(c, &QComboBox::activated, this, [this, c, spalte] {
            if (!m_fuellen)
                kopfSpeichern(spalte, c->currentData());
        });
    };
    auswahlSpeichern(cbx_Zahlziel, QStringLiteral("ZAHLZIELNR"));
    auswahlSpeichern(cbx_Lieferbed, QStringLiteral("LIEFERBEDNR"));
    auswahlSpeichern(cbx_Versandart, QStringLiteral("VERSANDARTNR"));
    connect(cbx_Bearbeiter, &QComboBox::activated, this, [this] {
        // At most the first 20 characters are handed on; a name of 24 characters loses its last
        // four.
        if (!m_fuellen)
            kopfSpeichern(QStringLiteral("BEARBEITER"), cbx_Bearbeiter->currentText().left(20));
    });
    connect(dte_Druckdatum, &QDateEdit::editingFinished, this, [this] {
        if (m_fuellen)
            return;
        const QDate d = dte_Druckdatum->date();
        // The minimum date means "empty" and is stored as null. The comparison below uses toDate()
        // on both sides, so an empty field against a null column is invalid against invalid, thus
        // equal, and nothing is written.
        const QVariant neu = d == dte_Druckdatum->minimumDate() ? QVariant() : QVariant(d);
        if (neu.toDate() != m_kopf.value(QStringLiteral("DRUCKDATUM")).toDate())
            kopfSpeichern(QStringLiteral("DRUCKDATUM"), neu);
    });
    // clicked is used and not toggled, because setChecked in kopfFuellen would raise toggled too
    // and bring up the warning on each display of an exported invoice.
    connect(chk_Exportiert, &QCheckBox::clicked, this, [this] { chk_ExportiertClick(); });
    connect(chk_RechnungEmail, &QCheckBox::clicked, this, [this](bool an) {
        if (!m_fuellen)
            kopfSpeichern(QStringLiteral("RECHNUNG_EMAIL"), an ? QStringLiteral("J") : QStringLiteral("N"));
    });

    connect(btn_Artikel, &QPushButton::clicked, this, [this] { btn_ArtikelClick(); });
    connect(btn_Zusatz, &QPushButton::clicked, this, [this] { btn_ZusatzClick(); });
    connect(btn_Auftraege, &QPushButton::clicked, this, [this] { btn_AuftraegeClick(); });
    connect(btn_PosNummerieren, &QPushButton::clicked, this, [this] { btn_PosNummerierenClick(); });
    connect(btn_PosSortieren, &QPushButton::clicked, this, [this] { btn_PosSortierenClick(); });
    connect(btn_KontenZuweisen, &QPushButton::clicked, this, [this] { btn_KontenZuweisenClick(); });
    // The direction codes of _Blaettern are 0 for the first invoice, 1 for the last, 2 for the
    // previous and 3 for the next. The Alt+arrow shortcuts below use the same codes.
    connect(btn_Erster, &QPushButton::clicked, this, [this] { _Blaettern(0); });
    connect(btn_Letzter, &QPushButton::clicked, this, [this] { _Blaettern(1); });
    connect(btn_Zurueck, &QPushButton::clicked, this, [this] { _Blaettern(2); });
    connect(btn_Vor, &QPushButton::clicked, this, [this] { _Blaettern(3); });
    auto* links = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(links, &QShortcut::activated, this, [this] { _Blaettern(2); });
    auto* rechts = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(rechts, &QShortcut::activated, this, [this] { _Blaettern(3); });
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), edt_KundenNr);
    // The default context would make F8 work in the whole window; this limits it to the customer
    // number field. The shortcut goes through the button's click(), which does nothing on a
    // disabled button, so the lock on the number holds for the key as well.
    f8->setContext(Qt::WidgetShortcut);
    connect(f8, &QShortcut::activated, btn_KundeF8, &QPushButton::click);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, btn_Aktualisieren, &QPushButton::click);

    // the position grid: quantity, price, discount and description are typed in
    grd_Positionen->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed);
    connect(grd_Positionen, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // stored after the edit has finished: storing rebuilds the grid
        if (!m_fuellen && item) {
            // Row and column are copied now because the queued call runs later, when the item
            // itself may already have been deleted by a rebuild of the grid. positionGeaendert
            // then looks the cell up again. itemChanged also comes from changes made by the
            // program, which is why m_fuellen is tested first.
            const int zeile = item->row(), spalte = item->column();
            QMetaObject::invokeMethod(
                this, [this, zeile, spalte] { positionGeaendert(zeile, spalte); }, Qt::QueuedConnection);
        }
    });
    rasterBauen();
}

// Shows the head row k and sets what may be edited. m_nr, m_art, m_storno, m_exportiert and
// m_kundeOffen must already belong to the invoice shown, as the locks are worked out from them.
// daPositionen tells whether the invoice has positions, which fixes its customer number.
void TFRechnung::kopfFuellen(const QVariantMap& k, bool daPositionen)
{
    // The row is kept as the reference for later edits: the save handlers compare a field with
    // m_kopf to decide whether it changed. An outdated copy would store unchanged fields or miss
    // real changes.
    m_kopf = k;
    const bool da = m_nr > 0;
    edt_KundenNr->setText(k.value(QStringLiteral("KUNDENNR")).toString().trimmed());
    for (auto it = Kopffelder.cbegin(); it != Kopffelder.cend(); ++it)
        it.value()->setText(k.value(it.key()).toString());
    // one-line PLZ_ORT for old addresses, else the separate fields
    const bool getrennt = k.value(QStringLiteral("ADRESSE_VERSION")).toInt() != 0;
    // A null ADRESSE_VERSION reads as 0 and so counts as an old address. The hidden edits are
    // filled all the same; just their visibility differs.
    for (const char* f : {"LAND", "PLZ", "ORT"})
        Kopffelder.value(QLatin1String(f))->setVisible(getrennt);
    Kopffelder.value(QStringLiteral("PLZ_ORT"))->setVisible(!getrennt);
    auswahlSetzen(cbx_Zahlziel, k.value(QStringLiteral("ZAHLZIELNR")));
    auswahlSetzen(cbx_Lieferbed, k.value(QStringLiteral("LIEFERBEDNR")));
    auswahlSetzen(cbx_Versandart, k.value(QStringLiteral("VERSANDARTNR")));
    cbx_Bearbeiter->setCurrentText(k.value(QStringLiteral("BEARBEITER")).toString());
    const QDate druck = k.value(QStringLiteral("DRUCKDATUM")).toDate();
    dte_Druckdatum->setDate(druck.isValid() ? druck : dte_Druckdatum->minimumDate());
    const QDate ziel = k.value(QStringLiteral("ZIELDATUM")).toDate();
    lbl_Zieldatum->setText(ziel.isValid() ? ziel.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    kopftextZeigen(red_Vorspann, k.value(QStringLiteral("VORSPANN")).toString());
    kopftextZeigen(red_Nachspann, k.value(QStringLiteral("NACHSPANN")).toString());
    mem_BemerkungIntern->setPlainText(k.value(QStringLiteral("BEMERKUNGINTERN")).toString());
    // Exactly "J" sets the tick. "N", null and an empty column all show as unticked.
    chk_Exportiert->setChecked(k.value(QStringLiteral("EXPORTIERT")).toString() == QLatin1String("J"));
    chk_Erledigt->setChecked(k.value(QStringLiteral("ERLEDIGT")).toString() == QLatin1String("J"));
    chk_RechnungEmail->setChecked(k.value(QStringLiteral("RECHNUNG_EMAIL")).toString() == QLatin1String("J"));
    // A missing date becomes "-", so the reminder line keeps its shape: with one reminder sent it
    // ends in that date followed by ", -, -".
    const auto datum = [&](const char* f) {
        const QDate d = k.value(QLatin1String(f)).toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
    };
    lbl_Mahnung->setText(QStringLiteral("Fällig: ") + datum("ZIELDATUM") + QStringLiteral("   Mahnstufe: ")
                         + QString::number(k.value(QStringLiteral("MAHNSTUFE")).toInt())
                         + QStringLiteral("   Mahnungen: ") + datum("MAHNDATUM1") + QStringLiteral(", ")
                         + datum("MAHNDATUM2") + QStringLiteral(", ") + datum("MAHNDATUM3"));
    const int bemerkung = pgc_Details->indexOf(mem_BemerkungIntern->parentWidget());
    QFont f = pgc_Details->tabBar()->font();
    f.setBold(!k.value(QStringLiteral("BEMERKUNGINTERN")).toString().trimmed().isEmpty());
    // The colour tells the user that an internal note exists without opening the tab. A note made
    // up of blanks counts as none, since the text is trimmed before the test.
    pgc_Details->tabBar()->setTabTextColor(bemerkung, f.bold() ? QColor(Qt::darkBlue) : QColor(Qt::black));
    const bool vorlageOderIntern = m_art == QLatin1String("V") || m_art == QLatin1String("I");
    // a tab's visibility set again lays out and repaints the whole tab
    // widget, so only a change is set
    for (const char* seite : {"tsKorrekturrechnungen", "tsZahlungen", "tsMahnungen"})
        if (QWidget* w = pgc_Details->findChild<QWidget*>(QLatin1String(seite))) {
            // The index is looked up through the page and not fixed as a number, so the tabs can
            // be reordered in kopfBauen without touching this loop.
            const int reiter = pgc_Details->indexOf(w);
            if (pgc_Details->isTabVisible(reiter) != !vorlageOderIntern)
                pgc_Details->setTabVisible(reiter, !vorlageOderIntern);
        }

    // what may be changed: nothing when cancelled; an exported invoice keeps
    // its header text, addresses and positions, its footer stays open
    const bool offen = da && !m_storno;
    // Two levels of lock follow from this. For an invoice that is exported but not cancelled,
    // offen is true and frei is false: the footer, terms, invoice date, order references and
    // internal note can be changed, while addresses, header text and positions cannot. With no
    // invoice loaded both are false.
    const bool frei = offen && !m_exportiert;
    pnl_Adressen->setEnabled(frei);
    if (QWidget* w = pgc_Details->findChild<QWidget*>(QStringLiteral("tsLieferadresse")))
        w->setEnabled(frei);
    pnl_Vorspann->setEnabled(frei);
    pnl_Nachspann->setEnabled(offen);
    // These fields become read-only and not disabled, so their text can still be selected and
    // copied on a cancelled invoice.
    for (const char* f : {"BESTELLNR", "PROJEKTNR", "LIEFSCH", "UST_ID", "RECHNUNG_EMAIL_ADRESSE"})
        Kopffelder.value(QLatin1String(f))->setReadOnly(!offen);
    for (QWidget* w : std::initializer_list<QWidget*>{cbx_Zahlziel, cbx_Lieferbed, cbx_Versandart, cbx_Bearbeiter,
                                                      dte_Druckdatum, chk_RechnungEmail})
        w->setEnabled(offen);
    mem_BemerkungIntern->setReadOnly(!offen);
    // This does not depend on m_exportiert: the mark has to stay clickable on an exported invoice,
    // or it could not be taken back. Of the two kinds that hide tabs above, "V" is shut out here
    // and "I" is not.
    chk_Exportiert->setEnabled(da && m_art != QLatin1String("V") && !m_storno);
    // the customer number is fixed while the invoice has positions
    const bool kundeFrei = frei && (!daPositionen || m_kundeOffen);
    // With positions present the number is read-only and the change button is enabled. Clicking
    // that button sets m_kundeOffen, which turns both round until _Kunde_Eingeben clears the flag
    // again. Without positions the number is open from the start and the change button stays off.
    edt_KundenNr->setReadOnly(!kundeFrei);
    btn_KundeF8->setEnabled(kundeFrei);
    btn_KundennummerAendern->setEnabled(frei && daPositionen && !m_kundeOffen);
    const bool kunde = !edt_KundenNr->text().isEmpty();
    for (QPushButton* b : {btn_Artikel, btn_Zusatz, btn_Auftraege, btn_PosNummerieren, btn_PosSortieren,
                           btn_KontenZuweisen})
        b->setEnabled(frei);
    // These two lines must follow the loop, which has just enabled both buttons on frei alone.
    // Articles and additional costs also need a customer; the order button does not, and its
    // picker is then given the empty number.
    btn_Artikel->setEnabled(frei && kunde);
    btn_Zusatz->setEnabled(frei && kunde);
    grd_Positionen->setEditTriggers(frei ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                               | QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
    // each item's flags set anew would repaint the grid: only changes are set
    for (int r = 0; r < grd_Positionen->rowCount(); ++r)
        for (int c = 0; c < grd_Positionen->columnCount(); ++c)
            if (QTableWidgetItem* it = grd_Positionen->item(r, c)) {
                // Example: column 4 (RMENGE) gets the editable flag on an open invoice and loses
                // it on an exported one, while column 1 has no name in positionsSpalte and never
                // gets it. The check box in column 13 does not hang on this flag, since Qt governs
                // ticking by a separate item flag.
                const Qt::ItemFlags flags = positionsSpalte(c).isEmpty() || !frei ? it->flags() & ~Qt::ItemIsEditable
                                                                                  : it->flags() | Qt::ItemIsEditable;
                // setFlags raises itemChanged as well. The handler connected in kopfBauen ignores
                // it just while m_fuellen is set, so this method has to run under that flag;
                // otherwise the changed cells would be queued for storing.
                if (flags != it->flags())
                    it->setFlags(flags);
            }
    rasterFreigeben(frei);
    reiterFuellen(k);
}

// Stores one head field and then calls anzeigen(), whether the save worked or not. The message
// comes from _Ergebnis_Zeigen. Because storing rebuilds the grid, callers should not go on using
// grid items they fetched before this call.
void TFRechnung::kopfSpeichern(const QString& Feld, const QVariant& Wert)
{
    if (m_nr <= 0)
        return;
    _Ergebnis_Zeigen(rechnungsdienst()->_Kopf_Speichern(m_nr, {{Feld, Wert}}), QStringLiteral("TFRechnung._Kopf_Speichern()"));
    anzeigen();
}

// Handles the events of the watched widgets in a fixed order: the grid's own events, then F3 on
// the grid, then storing on focus-out. Handled key and grid events return true and go no further;
// a focus-out is passed on, because the edit itself must still react to losing the focus.
bool TFRechnung::eventFilter(QObject* o, QEvent* e)
{
    // The filters are installed in kopfBauen before rasterBauen runs, so events can arrive early.
    // The test keeps rasterEreignis from being asked before the article memo exists.
    if (red_ArtikelMemo && rasterEreignis(o, e))
        return true;
    if (o == grd_Positionen && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        _Bezeichnung_Umschalten();
        return true;
    }
    if (e->type() == QEvent::FocusOut && !m_fuellen && m_nr > 0) {
        // header and footer are rich text, stored only when edited
        for (auto [t, spalte] : {std::pair{red_Vorspann, "VORSPANN"}, std::pair{red_Nachspann, "NACHSPANN"}})
            if (o == t && t->document()->isModified())
                kopfSpeichern(QLatin1String(spalte), kopftextLesen(t));
        // The internal note is plain text, so it is compared directly with the stored value and
        // needs no modified mark, unlike header and footer above.
        if (o == mem_BemerkungIntern
            && mem_BemerkungIntern->toPlainText() != m_kopf.value(QStringLiteral("BEMERKUNGINTERN")).toString())
            kopfSpeichern(QStringLiteral("BEMERKUNGINTERN"), mem_BemerkungIntern->toPlainText());
    }
    return TFBelegfenster::eventFilter(o, e);
}

// Stores one edited grid cell. It runs queued after the edit, so it gets indices and fetches the
// items anew, giving up if they are gone. Column 0 of a row carries the key of the position in
// Qt::UserRole.
void TFRechnung::positionGeaendert(int Zeile, int Spalte)
{
    if (Spalte == 13) {
        // the cash-discount check box
        QTableWidgetItem* pos = grd_Positionen->item(Zeile, 0);
        QTableWidgetItem* s = grd_Positionen->item(Zeile, 13);
        // The tick is not covered by the grid's edit triggers, so m_rasterFrei is tested here to
        // keep a click on a locked grid from being stored.
        if (!pos || !s || m_nr <= 0 || !m_rasterFrei)
            return;
        _Ergebnis_Zeigen(rechnungsdienst()->_Position_Aendern(
                             pos->data(Qt::UserRole).toInt(),
                             {{QStringLiteral("SKONTOFAEHIG"),
                               s->checkState() == Qt::Checked ? QStringLiteral("J") : QStringLiteral("N")}}),
                         QStringLiteral("TFRechnung._Rechne_Position()"));
        anzeigen();
        return;
    }
    QString spalte = positionsSpalte(Spalte);
    const bool text = spalte == QLatin1String("ARTIKELBEZ") || spalte == QLatin1String("BEMERKUNG");
    if (text && m_fremdsprache)
        spalte = QStringLiteral("ARTIKELBEZ_FREMDSPRACHE");
    QTableWidgetItem* pos = grd_Positionen->item(Zeile, 0);
    QTableWidgetItem* item = grd_Positionen->item(Zeile, Spalte);
    // An empty column name ends the method for cells that are not typed in. Such cells can get
    // here too, since itemChanged does not tell which kind of change was made.
    if (spalte.isEmpty() || !pos || !item || m_nr <= 0)
        return;
    // The key from UserRole is used and not the visible text of column 0: that text is the
    // position number, which renumbering changes.
    const int nummer = pos->data(Qt::UserRole).toInt();
    QVariant wert = item->text();
    if (!text) {
        double zahl = 0;
        // For a quantity, "12,5" is passed on as the number 12.5. "abc" stores nothing, and the
        // redisplay replaces the typed text with the stored value.
        if (!zahlLesen(item->text(), zahl)) {
            // text that is no number is ignored
            anzeigen();
            return;
        }
        wert = zahl;
    }
    _Ergebnis_Zeigen(rechnungsdienst()->_Position_Aendern(nummer, {{spalte, wert}}),
                     QStringLiteral("TFRechnung._Rechne_Position()"));
    anzeigen();
    // Puts the cursor back on the edited cell after the grid was rebuilt, so typing can go on
    // there. The row is tested because the new grid may have fewer rows.
    if (Zeile < grd_Positionen->rowCount())
        grd_Positionen->setCurrentCell(Zeile, Spalte);
}

// Sets the customer through the service and shows the invoice again. MitAnrede is passed through:
// true from the F8 picker, false for a typed number. The return value lets the caller put the
// focus back after a refusal.
bool TFRechnung::_Kunde_Eingeben(const QString& KundenNr, bool MitAnrede)
{
    if (m_nr <= 0)
        return false;
    const bool ok = _Ergebnis_Zeigen(rechnungsdienst()->_Kunde_Setzen(m_nr, KundenNr, MitAnrede),
                                     QStringLiteral("TFRechnung._Kunde_Setzen()"));
    // Cleared before the redisplay and whatever the outcome, so an unlocking by
    // btn_KundennummerAendern is good for one attempt; kopfFuellen then locks the number again if
    // the invoice has positions.
    m_kundeOffen = false;
    anzeigen();
    return ok;
}

void TFRechnung::btn_KundennummerAendernClick()
{
    // The flag has to be set before anzeigen(), as kopfFuellen reads it to open the number field.
    // The focus is set last, when the field can already be typed in.
    m_kundeOffen = true;
    mv::vcl::messageDlg(QStringLiteral("Hinweis:\r\nDie Änderung der Kundennummer wirkt sich nicht auf Preise, "
                                       "Umsatzsteuer oder Erlöskonto aus.\r\nBitte gegebenenfalls Preise, Umsatzsteuer "
                                       "oder Erlöskonto manuell anpassen."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    anzeigen();
    edt_KundenNr->setFocus();
}

void TFRechnung::chk_ExportiertClick()
{
    if (m_fuellen || m_nr <= 0)
        return;
    // The click has already switched the box, so this is the wanted new state. It is read before
    // the rights call and the redisplay can touch the control. The warning below has just an OK
    // button and does not stop the change.
    const bool neu = chk_Exportiert->isChecked();
    mv::vcl::messageDlg(QStringLiteral("Achtung hier ändern Sie das Kennzeichen, \n\rfür den Exportstatus in die Fibu !"),
                        mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    // the rights component decides on the check box itself, asked at the click
    _Controls_Nach_Rechten_Aktivieren(chk_Exportiert, true, false);
    // The enabled state left by the rights call is taken as the user's permission. The service
    // gets both the wish and the permission; the redisplay afterwards brings the box back in line
    // with what is stored.
    const bool berechtigt = chk_Exportiert->isEnabled();
    _Ergebnis_Zeigen(rechnungsdienst()->_Exportiert_Setzen(m_nr, neu, berechtigt),
                     QStringLiteral("TFRechnung._Exportiert_Setzen()"));
    anzeigen();
}

// Adds an article with its quantity. Modus 0 names no place, 1 uses the place of the current row
// and 2 the one after it. Returns true when the service succeeded with a number above 0; a missing
// customer or a declined question returns false before anything is written.
bool TFRechnung::_Artikel_Einfuegen(const QString& ArtikelNr, double Menge, int Modus)
{
    if (m_nr <= 0 || ArtikelNr.trimmed().isEmpty())
        return false;
    const QString kunde = m_kopf.value(QStringLiteral("KUNDENNR")).toString().trimmed();
    if (kunde.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("bitte erst Kunde eingeben !"), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    const QString fremd = rechnungsdienst()->_Artikel_Fremdkunde(ArtikelNr, kunde);
    if (!fremd.isEmpty()) {
        // The name just makes the question clearer. If it cannot be read, the error is shown, the
        // name stays empty and the question is still asked with the customer number.
        QString suchname;
        if (_dataGlobal) {
            const TErgebnis<QVariant> name = _dataGlobal->_Wert_Lesen(
                QStringLiteral("select SUCHNAME from KUNDEN where KUNDENNR = :K"), QString(), {{QStringLiteral("K"), fremd}});
            _Ergebnis_Zeigen(name);
            suchname = name.wertOder(QString()).toString();
        }
        if (mv::vcl::messageDlg(QStringLiteral("Der ausgewählte Artikel ist einem anderen Kunden ") + suchname
                                    + QStringLiteral(" (Kundennummer ") + fremd
                                    + QStringLiteral(") fest zugeordnet! ") + QStringLiteral("\r") + QStringLiteral("\n")
                                    + QStringLiteral("Sind Sie sicher, daß Sie den Artikel dennoch einfügen wollen?"),
                                mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return false;
    }
    // Position 0 means no given place. With the current row showing 5, Modus 1 passes 5 and Modus
    // 2 passes 6. Without a current row the position stays 0 in each mode.
    int rechPos = 0;
    TNeueRechPos kontext;
    const int zeile = grd_Positionen->currentRow();
    if (Modus != 0 && zeile >= 0) {
        rechPos = grd_Positionen->item(zeile, 0)->text().toInt();
        if (Modus == 2)
            ++rechPos;
        // The row's full record is kept beside its key in column 0. The new position takes over
        // the order and delivery note references of the current row, so it belongs to the same
        // order and delivery.
        const QVariantMap z = grd_Positionen->item(zeile, 0)->data(Qt::UserRole + 1).toMap();
        kontext.AUFTRAGNR = z.value(QStringLiteral("AUFTRAGNR")).toInt();
        kontext.AUFPOS = z.value(QStringLiteral("AUFPOS")).toInt();
        kontext.LIEFERSCHEINNR = z.value(QStringLiteral("LIEFERSCHEINNR")).toInt();
        kontext.LIEFERSCHEINPOS = z.value(QStringLiteral("LIEFERSCHEINPOS")).toInt();
    }
    // The result is declared outside the block with a cancelled state, so that the wait cursor
    // ends with the block before any message is shown.
    TErgebnis<int> n = TErgebnis<>::Abgebrochen();
    {
        mv::vcl::WaitCursor warten;
        n = rechnungsdienst()->_Artikel_Hinzufuegen(m_nr, ArtikelNr.trimmed(), Menge, rechPos, Modus == 2, kontext);
    }
    mitteilungenZeigen(QStringLiteral("TFRechnung._Artikel_Hinzufuegen()"));
    const bool ok = _Ergebnis_Zeigen(n, QStringLiteral("TFRechnung._Artikel_Hinzufuegen()"));
    anzeigen();
    return ok && *n > 0;
}

void TFRechnung::btn_ArtikelClick()
{
    if (m_nr <= 0)
        return;
    // Asked before the article list opens, so nobody picks an article in vain. _Artikel_Einfuegen
    // tests it again for its other callers.
    if (m_kopf.value(QStringLiteral("KUNDENNR")).toString().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("bitte erst Kunde eingeben !"), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    QString artikel;
    if (!_Artikelliste_Auswahl(artikel) || artikel.trimmed().isEmpty())
        return;
    double menge = 1;
    QDateTime datum;
    QString typ;
    if (_dataGlobal) {
        const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select TYP from ARTIKEL where ARTIKELNR = :A"), QString(), {{QStringLiteral("A"), artikel.trimmed()}});
        if (!_Ergebnis_Zeigen(gelesen))
            return;
        typ = gelesen->toString().trimmed();
    }
    // Articles of type "P" or "T" skip the quantity dialog and go in with the preset quantity 1.
    // For other types, and when the type could not be looked up for want of the data module, the
    // dialog is asked; cancelling it adds nothing.
    if (typ != QLatin1String("P") && typ != QLatin1String("T") && !_Artikelmenge_Eingeben(artikel.trimmed(), menge, datum))
        return;
    _Artikel_Einfuegen(artikel, menge, 0);
}

void TFRechnung::btn_ZusatzClick()
{
    if (m_nr <= 0)
        return;
    const QString kunde = m_kopf.value(QStringLiteral("KUNDENNR")).toString().trimmed();
    if (kunde.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("bitte erst Kunde eingeben !"), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QString klasse = QStringLiteral("TFZusatzkosten");
    // The window class is looked up before the interface is used, so a missing area leads to a
    // message and not to a failing call.
    if (!Formularregister().vorhanden(klasse) || !_dataGlobal) {
        _Bereich_Nicht_Verfuegbar(klasse);
        return;
    }
    // the list hands back the article taken over (none when cancelled or empty)
    const QString artikel = Schnittstelle<IZusatzartikelauswahl>().Zusatzartikel_Waehlen(
        this, btn_Zusatz->mapToGlobal(QPoint(0, 0)).x(), kunde, m_kopf.value(QStringLiteral("DRUCKDATUM")).toDate());
    btn_Zusatz->setStyleSheet(QString());
    // Additional costs go in with quantity 1 and no given place; the quantity can be changed in
    // the grid afterwards.
    if (!artikel.isEmpty())
        _Artikel_Einfuegen(artikel, 1, 0);
}

void TFRechnung::btn_AuftraegeClick()
{
    if (m_nr <= 0)
        return;
    // the ticked order positions, typed; the picker filters on the invoice's customer
    const QList<TAuftragsZeile> zeilen =
        _Auftragspositionen_Waehlen(m_kopf.value(QStringLiteral("KUNDENNR")).toString());
    if (!zeilen.isEmpty()) {
        const QString routine = QStringLiteral("TFRechnung._Auftragspositionen_Uebernehmen");
        TErgebnis<TAuftragsuebernahme> r = TErgebnis<>::Abgebrochen();
        {
            mv::vcl::WaitCursor warten;
            r = rechnungsdienst()->_Auftragspositionen_Uebernehmen(m_nr, zeilen);
        }
        mitteilungenZeigen(routine);
        // The hints are read from the result, so they are shown one by one just when the take-over
        // succeeded.
        if (_Ergebnis_Zeigen(r, routine))
            for (const QString& h : r->Hinweise)
                mv::vcl::messageDlg(h, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
    anzeigen();
}

// The service works out the target from the direction and the current number. A result of 0, or
// the number already shown, leaves the window untouched, which avoids a needless reload at either
// end.
void TFRechnung::_Blaettern(int Richtung)
{
    const int nr = rechnungsdienst()->_Blaettern(Richtung, m_nr);
    if (nr > 0 && nr != m_nr)
        _Rechnung_Laden(nr);
}

void TFRechnung::btn_PosNummerierenClick()
{
    // The number test stands first, so without a loaded invoice the question is not even asked.
    if (m_nr <= 0
        || mv::vcl::messageDlg(QStringLiteral("Sollen die Positionsnummern fortlaufend nummeriert werden ?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(rechnungsdienst()->_Positionen_Neu_Nummerieren(m_nr),
                     QStringLiteral("TFRechnung._RechPosNrUmSort(oSortNr: TRechPosSort)"));
    anzeigen();
}

void TFRechnung::btn_PosSortierenClick()
{
    if (m_nr <= 0)
        return;
    const QString klasse = QStringLiteral("TFRechnung_AbfrSortPosNr");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    mv::vcl::Form* d = Formularregister().erzeugen(klasse, nullptr);
    if (!d)
        return;
    d->showModal();
    // The choice must be read before free() gives the dialog up. A property that was never set
    // converts to 0, which lies outside 1 to 6, so closing the dialog without a choice renumbers
    // nothing.
    const int sortierung = d->property("Ergebnis").toInt();
    d->free();
    if (sortierung >= 1 && sortierung <= 6)
        _Ergebnis_Zeigen(rechnungsdienst()->_RechPosNrUmSort(m_nr, sortierung),
                         QStringLiteral("TFRechnung._RechPosNrUmSort(oSortNr: TRechPosSort)"));
    anzeigen();
}

void TFRechnung::btn_KontenZuweisenClick()
{
    if (m_nr <= 0
        || mv::vcl::messageDlg(QStringLiteral("Die Konten für die erfassten Artikel können neu ermittelt und "
                                              "zugewiesen werden.\r\nZuweisung starten?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // The confirmation appears just after a successful run; a failure has already been reported by
    // _Ergebnis_Zeigen. The positions are shown again in both cases.
    if (_Ergebnis_Zeigen(rechnungsdienst()->_Konten_Zuweisen(m_nr), QStringLiteral("TFRechnung._Konten_Zuweisen()")))
        mv::vcl::messageDlg(QStringLiteral("Die Konten wurden neu zugewiesen."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
    anzeigen();
}
