/*
 * Shows quotation positions in a filterable, sortable grid, opens the record behind a
 * double-clicked cell and prints the listed or marked rows. The constructor builds the filter
 * fields and columns, and the lookup lists are read once when the window is shown or refreshed.
 * For a query, Abfrage_Bilden collects the input through Filter() and Sortierung() and lets
 * angebotuebersicht::Positionen turn it into SQL and bound values. Printing copies the row numbers
 * into a temporary print set, whose id is kept in m_druckId until the set is deleted. Lookups and
 * the customer check share transLokal, which is finished on closing.
 */
#include "quotations/uebersicht/fangebotuebersicht.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "articles/daten/warengruppenliste.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/sortierliste.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
namespace au = angebotuebersicht;

namespace {

const QString kAngUebTitel = QStringLiteral("Übersicht über Angebote");
const QString kAngUebHilfe = QStringLiteral(
    "Filtern Sie gezielt nach bestimmten Angeboten. Rufen Sie die Angebote dann direkt auf oder werten Sie die "
    "angezeigte Liste statistisch aus.");

QComboBox* angUebListe(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* c = benannt(new QComboBox(eltern), name);
    c->addItems(eintraege);
    return c;
}

} // namespace

TFAngebotUebersicht::TFAngebotUebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFAngebotUebersicht"), kAngUebTitel, kAngUebHilfe);
    // a window of its own, as it always was
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(1200, 760);
    ip_Kopf->setObjectName(QStringLiteral("ip_Header"));
    ta_Liste->setObjectName(QStringLiteral("transListe"));
    qry_Liste->setObjectName(QStringLiteral("qryAngebotsuebersicht"));
    ds_Liste->setObjectName(QStringLiteral("dsAngebotsuebersicht"));
    grd_Liste->setObjectName(QStringLiteral("grdAngebotsuebersicht"));
    btn_Aktualisieren->setObjectName(QStringLiteral("btnAktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    btn_Schliessen->setObjectName(QStringLiteral("btnSchliessen"));
    btn_Schliessen->setToolTip(QStringLiteral("Fenster schließen"));
    // This transaction serves the lookup lists and the customer check, apart from ta_Liste of the
    // grid. doClose finishes it.
    transLokal = fensterbau::transaktion(this, "transLokal");
    fensterbau::anbinden({transLokal}, {});
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    auto* filter = benannt(new QWidget(pnl_Filter), "ip_Filter");
    Filterleiste()->addWidget(filter, 1);
    auto* g = new QGridLayout(filter);
    // Limits a field to at most the given number of digits: 5 gives the pattern \d{0,5}. The
    // validator belongs to the field and is deleted with it. It works on typed input only, as
    // setText from code bypasses it.
    const auto ziffern = [](QLineEdit* e, int laenge) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(laenge)), e));
        return e;
    };
    edKundenNr = ziffern(benannt(new QLineEdit(filter), "edKundenNr"), 5);
    // The order of the entries is part of the filter's meaning, since Filter() passes the index on
    // as a number. Index 2 here becomes TYP = 'S' in Positionen, so entries must not be reordered
    // on one side alone. The same holds for cbKundenart, cbAuftragErhalten and cbKalkulation.
    cbAngebotsart = angUebListe(filter, "cbAngebotsart", {"Alle", "Angebot", "Schnellangebot"});
    edAngebotNr = ziffern(benannt(new QLineEdit(filter), "edAngebotNr"), 9);
    dtpVon = fensterbau::datumsfeld(filter, "dtpVon");
    dtpBis = fensterbau::datumsfeld(filter, "dtpBis");
    cbAnwender = benannt(new QComboBox(filter), "cbAnwender");
    lcVertreter = benannt(new QComboBox(filter), "lcVertreter");
    trcb_Warengruppe = benannt(new QComboBox(filter), "trcb_Warengruppe");
    cbKundenart = angUebListe(filter, "cbKundenart", {"Alle", "Interessenten", "Kunden"});
    edArtikelNr = benannt(new QLineEdit(filter), "edArtikelNr");
    cbAuftragErhalten = angUebListe(filter, "cbAuftragErhalten", {"<Keine Auswahl>", "Ja", "Nein"});
    chbNurAbsagen = benannt(new QCheckBox(QStringLiteral("Nur Absagen"), filter), "chbNurAbsagen");
    lcAbsagegrund = benannt(new QComboBox(filter), "lcAbsagegrund");
    chbOhneAbsagegrund = benannt(new QCheckBox(QStringLiteral("Ohne Absagegrund"), filter), "chbOhneAbsagegrund");
    // The empty first entry stands for "no filter". Filter() subtracts 1 from the index, so
    // "Normale Kalkulation" at index 1 becomes 0 and "Pauschalkalkulation" becomes 1.
    cbKalkulation = angUebListe(filter, "cbKalkulation", {"", "Normale Kalkulation", "Pauschalkalkulation"});
    edGesamtpreis = ziffern(benannt(new QLineEdit(filter), "edGesamtpreis"), 12);
    edGesamtpreis->setToolTip(QStringLiteral("Angabe der Positionssumme\r\nals ganzer Zahlenwert"));
    cbOperator = angUebListe(filter, "cbOperator", au::Operatoren());
    // The box would otherwise start with "<", the first operator of the list.
    cbOperator->setCurrentText(QStringLiteral(">="));
    edAnfrageNr = benannt(new QLineEdit(filter), "edAnfrageNr");
    edProjektNr = benannt(new QLineEdit(filter), "edProjektNr");

    int zeile = 0;
    int spalte = 0;
    // Places label, input, optional extra widget and an "X" button in four grid columns. After six
    // rows it moves on to the next block of four columns: the eighth field, Warengruppe, lands in
    // row 1 with its label in column 4. The order of the calls below thus decides the layout.
    const auto feld = [&](const QString& text, QWidget* w, std::function<void()> leeren, QWidget* zusatz = nullptr) {
        g->addWidget(new QLabel(text, filter), zeile, spalte);
        g->addWidget(w, zeile, spalte + 1);
        if (zusatz)
            g->addWidget(zusatz, zeile, spalte + 2);
        // The button's name is derived from the field, for example "btnLeeren_edKundenNr", so the
        // field must have its object name before it comes here.
        auto* x = fensterbau::knopf(filter, QStringLiteral("btnLeeren_") + w->objectName(), QStringLiteral("X"),
                                    QStringLiteral("Filter löschen"));
        x->setMaximumWidth(24);
        connect(x, &QPushButton::clicked, this, std::move(leeren));
        g->addWidget(x, zeile, spalte + 3);
        if (++zeile == 6) {
            zeile = 0;
            spalte += 4;
        }
    };
    feld(QStringLiteral("Kundennummer"), edKundenNr, [this] { edKundenNr->clear(); });
    feld(QStringLiteral("Angebotsart"), cbAngebotsart, [this] { cbAngebotsart->setCurrentIndex(0); });
    feld(QStringLiteral("Angebotnummer"), edAngebotNr, [this] { edAngebotNr->clear(); });
    feld(QStringLiteral("Datum:  von"), dtpVon, [this] { fensterbau::datumLeeren(dtpVon); });
    feld(QStringLiteral("bis"), dtpBis, [this] { fensterbau::datumLeeren(dtpBis); });
    feld(QStringLiteral("Anwender"), cbAnwender, [this] { cbAnwender->setCurrentIndex(0); });
    feld(QStringLiteral("Vertreter"), lcVertreter, [this] { lcVertreter->setCurrentIndex(0); });
    feld(QStringLiteral("Warengruppe"), trcb_Warengruppe, [this] { trcb_Warengruppe->setCurrentIndex(0); });
    feld(QStringLiteral("Kundenart"), cbKundenart, [this] { cbKundenart->setCurrentIndex(0); });
    feld(QStringLiteral("Artikelnummer%"), edArtikelNr, [this] { edArtikelNr->clear(); });
    // The check box shares the row and the "X" of this field, so the handler has to reset both.
    feld(QStringLiteral("Auftrag erhalten"), cbAuftragErhalten,
         [this] {
             cbAuftragErhalten->setCurrentIndex(0);
             chbNurAbsagen->setChecked(false);
         },
         chbNurAbsagen);
    feld(QStringLiteral("Absagegrund"), lcAbsagegrund,
         [this] {
             lcAbsagegrund->setCurrentIndex(0);
             chbOhneAbsagegrund->setChecked(false);
         },
         chbOhneAbsagegrund);
    feld(QStringLiteral("Kalkulation"), cbKalkulation, [this] { cbKalkulation->setCurrentIndex(0); });
    feld(QStringLiteral("Gesamtpreis"), edGesamtpreis,
         [this] {
             edGesamtpreis->clear();
             cbOperator->setCurrentText(QStringLiteral(">="));
         },
         cbOperator);
    feld(QStringLiteral("Anfragenummer%"), edAnfrageNr, [this] { edAnfrageNr->clear(); });
    feld(QStringLiteral("Projektnummer%"), edProjektNr, [this] { edProjektNr->clear(); });

    // The column is kept as a member because FormCreate later adds the refresh button to it.
    m_rechts = new QVBoxLayout;
    m_rechts->addWidget(new QLabel(QStringLiteral("Sortierung"), filter));
    SortPanel = _Sortierliste(filter, au::Sortierung_Liste(), 2);
    m_rechts->addWidget(SortPanel, 1);
    btnFilterLoeschen = fensterbau::knopf(filter, QStringLiteral("btnFilterLoeschen"), QStringLiteral("Filter löschen"),
                                          QStringLiteral("Alle Filter löschen"));
    m_rechts->addWidget(btnFilterLoeschen);
    // The sixteen fields fill three blocks of four columns, 0 to 11, so column 12 is the first
    // free one, and the sort column spans all six rows. More than eighteen fields would open a
    // fourth block and collide with it.
    g->addLayout(m_rechts, 0, 12, 6, 1);

    // Several columns carry the same title "Nummer". They are told apart by the field name, which
    // is also what oeffnen compares.
    for (const auto& [feld, titel] : std::initializer_list<std::pair<const char*, QString>>{
             {"ANGEBOTNR", QStringLiteral("Nummer")},
             {"POS", QStringLiteral("Position")},
             {"ERSTELLUNGSDATUM", QStringLiteral("Datum")},
             {"BMENGE", QStringLiteral("Menge")},
             {"MENG_EINH", QStringLiteral("ME")},
             {"ARTIKELNR", QStringLiteral("Nummer")},
             {"ARTIKELBEZ", QStringLiteral("Bezeichnung")},
             {"EINZELPREIS", QStringLiteral("Einzelpreis")},
             {"SUMME", QStringLiteral("Gesamtpreis")},
             {"AUFTRAGERHALTEN", QStringLiteral("erhalten")},
             {"KUNDENNR", QStringLiteral("Nummer")},
             {"NAME", QStringLiteral("Name")},
             {"ABSAGEGRUND", QStringLiteral("Absagegrund")},
             {"USERNAME", QStringLiteral("Anwender")}})
        Spalte(QLatin1String(feld), titel);
    // The user does not see these two columns, but the code needs them: Ausgabe selects the rows
    // by NUMMER, and oeffnen reads STAMMARTIKEL to choose the article window.
    for (const char* verdeckt : {"NUMMER", "STAMMARTIKEL"})
        Spalte(QLatin1String(verdeckt), QLatin1String(verdeckt))->SetVisible(false);
    grd_Liste->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) { oeffnen(spalte); };

    // "Ausgabe" prints the listed or marked positions
    btnAusgabe = fensterbau::knopf(ip_Fuss, QStringLiteral("btnAusgabe"), QStringLiteral("Ausgabe"),
                                   QStringLiteral("Liste drucken"));
    // Inserting at the index of the close button puts the new button directly before it.
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Schliessen), btnAusgabe);

    connect(btnFilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
    connect(btnAusgabe, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Ausgabe(); }); });
    // The check only informs the user. Its result is dropped here, so an unknown number stays in
    // the field and still filters.
    connect(edKundenNr, &QLineEdit::editingFinished, this, [this] { Kunde_Pruefen(); });
    // A chosen reason and "Ohne Absagegrund" contradict each other and together would find
    // nothing, so each one resets the other. This does not loop: setting index 0 fails the test i
    // > 0, and unchecking the box arrives with an = false.
    connect(chbOhneAbsagegrund, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            lcAbsagegrund->setCurrentIndex(0);
    });
    connect(lcAbsagegrund, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i > 0)
            chbOhneAbsagegrund->setChecked(false);
    });
}

TFAngebotUebersicht::~TFAngebotUebersicht() = default;

// m_bereit is set only after the base class has finished its own creation. Until then
// Abfrage_Bilden refuses to deliver a statement.
void TFAngebotUebersicht::FormCreate()
{
    TFListenfenster::FormCreate();
    m_bereit = true;
    // "Aktualisieren" stands under "Filter löschen" beside the sort list
    Filterleiste()->removeWidget(btn_Aktualisieren);
    m_rechts->addWidget(btn_Aktualisieren);
}

// The lookup lists are read on showing and not in the constructor, so creating the window needs no
// lookup queries.
void TFAngebotUebersicht::doShow()
{
    TFListenfenster::doShow();
    nachschlagenFuellen();
}

// Fills the four lookup boxes within one transaction and does so once per window. Every box gets
// an empty entry first, because index 0 means "no filter" for Filter() and for the clear buttons.
void TFAngebotUebersicht::nachschlagenFuellen()
{
    if (m_gefuellt)
        return;
    // Set before reading, so a failed attempt is reported once and not repeated at each refresh.
    // The boxes then keep whatever had been added before the error.
    m_gefuellt = true;
    mv::vcl::WaitCursor sanduhr;
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(transLokal));
        // Runs one statement and calls zeile for each row. The callbacks read the fields by
        // position, so the column order of each Select must match them.
        const auto lesen = [this](const QString& sql, const std::function<void(mv::db::Query&)>& zeile) {
            auto q = datenzugriff::abfrage(transLokal, sql);
            q->open();
            for (; !q->eof(); q->next())
                zeile(*q);
            q->close();
        };
        // The number is stored as item data and the text is only shown. Data 0 on the empty entry
        // makes AbsageNr 0, for which Positionen adds no condition.
        lcAbsagegrund->addItem(QString(), 0);
        lesen(QStringLiteral("Select NUMMER, BEZEICHNUNG from ABSAGEGRUND order by NUMMER"),
              [this](mv::db::Query& q) { lcAbsagegrund->addItem(q.field(1).asString(), q.field(0).asInteger()); });
        // The users have no item data, as the filter compares the shown name itself.
        cbAnwender->addItem(QString());
        lesen(QStringLiteral("select distinct USERNAME from USERDATEN where (USERNAME is not null) and (trim(USERNAME) <> '') order by 1"),
              [this](mv::db::Query& q) { cbAnwender->addItem(q.field(0).asString()); });
        lcVertreter->addItem(QString(), 0);
        lesen(QStringLiteral("Select Nummer, Nachname, Vorname from Vertreter order by Nachname, Vorname"),
              [this](mv::db::Query& q) {
                  const QString vor = q.field(2).asString().trimmed();
                  // The comma appears only with a first name: "Muster" and "Eva" give "Muster,
                  // Eva", while an empty first name leaves "Muster".
                  lcVertreter->addItem(vor.isEmpty() ? q.field(1).asString()
                                                     : q.field(1).asString() + QStringLiteral(", ") + vor,
                                       q.field(0).asInteger());
              });
        // The empty entry carries -1 and not 0, since Filter() accepts every group number from 0
        // upwards.
        trcb_Warengruppe->addItem(QString(), -1);
        _Warengruppen_Liste_Fuellen(transLokal, trcb_Warengruppe);
        // This is reached only when every list has been read, as any exception jumps to the
        // handler below.
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAngebotUebersicht.FormShow"),
                                        QStringLiteral("Problem beim Öffnen der Nachschlagelisten."),
                                        datenzugriff::fehlerText(e), &e);
    }
}

QDate TFAngebotUebersicht::vonDatum() const
{
    return fensterbau::datum(dtpVon);
}

void TFAngebotUebersicht::setVonDatum(const QDate& d)
{
    dtpVon->setDate(d);
}

// An empty field gives 0, which is also the value with which setKundenNr clears the field.
int TFAngebotUebersicht::kundenNr() const
{
    return edKundenNr->text().toInt();
}

// Zero and negative numbers empty the field. Setting the text from code does not emit
// editingFinished, so Kunde_Pruefen does not run for a number handed in this way.
void TFAngebotUebersicht::setKundenNr(int nr)
{
    edKundenNr->setText(nr > 0 ? QString::number(nr) : QString());
}

// Takes a snapshot of the input fields. Texts are passed on untrimmed because Positionen trims
// them itself and treats blanks as empty.
au::Filter TFAngebotUebersicht::Filter() const
{
    au::Filter f;
    f.KundenNr = edKundenNr->text();
    f.Angebotsart = cbAngebotsart->currentIndex();
    f.AngebotNr = edAngebotNr->text();
    f.Von = fensterbau::datum(dtpVon);
    f.Bis = fensterbau::datum(dtpBis);
    f.Anwender = cbAnwender->currentText();
    // Without a selected entry currentData() is invalid and toInt() gives 0, so an unfilled list
    // means no filter.
    f.VertreterNr = lcVertreter->currentData().toInt();
    const int gruppe = trcb_Warengruppe->currentData().toInt();
    // Both tests are needed: the empty entry delivers -1, but a box that has not been filled
    // delivers 0 with index -1 and would otherwise look like group 0.
    if (gruppe >= 0 && trcb_Warengruppe->currentIndex() > 0) {
        f.Warengruppen = {gruppe};
        // the group alone when its subgroups cannot be read (the user is told)
        if (_dataArtikel) {
            const TErgebnis<QList<int>> gruppen = _dataArtikel->_Warengruppe_Nummern_Mit_Untergruppen(gruppe, true);
            _Ergebnis_Zeigen(gruppen, QStringLiteral("T_dataBasisdaten._Gruppenbaum()"));
            // Starting from {7}, a successful lookup might give {7, 8, 12}, and the position is
            // then found in any of these groups.
            f.Warengruppen = gruppen.wertOder(f.Warengruppen);
        }
    }
    f.Kundenart = cbKundenart->currentIndex();
    f.ArtikelNr = edArtikelNr->text();
    f.AuftragErhalten = cbAuftragErhalten->currentIndex();
    f.NurAbsagen = chbNurAbsagen->isChecked();
    f.AbsageNr = lcAbsagegrund->currentData().toInt();
    f.OhneAbsagegrund = chbOhneAbsagegrund->isChecked();
    // Shifts the index to the filter's numbering: 0, 1 and 2 become -1, 0 and 1.
    f.Kalkulation = cbKalkulation->currentIndex() - 1;
    f.Gesamtpreis = edGesamtpreis->text();
    f.Operator = cbOperator->currentText();
    f.AnfrageNr = edAnfrageNr->text();
    f.ProjektNr = edProjektNr->text();
    return f;
}

// The clause follows the active items of the sort list. With none active it is empty and the
// statement ends without an "Order By".
QString TFAngebotUebersicht::Sortierung() const
{
    return au::Sortierung(_Sortierliste_Aktive(SortPanel));
}

// Resets the input fields only. The sort order stays as chosen, and the grid keeps its rows until
// the next refresh because no query is started here.
void TFAngebotUebersicht::Filter_Loeschen()
{
    for (QLineEdit* e : {edKundenNr, edAngebotNr, edArtikelNr, edGesamtpreis, edAnfrageNr, edProjektNr})
        e->clear();
    for (QComboBox* c : {cbAngebotsart, cbAnwender, lcVertreter, trcb_Warengruppe, cbKundenart, cbAuftragErhalten,
                         lcAbsagegrund, cbKalkulation})
        c->setCurrentIndex(0);
    // The operator cannot join the loop above, since its index 0 is "<" and not the default.
    cbOperator->setCurrentText(QStringLiteral(">="));
    chbNurAbsagen->setChecked(false);
    chbOhneAbsagegrund->setChecked(false);
    fensterbau::datumLeeren(dtpVon);
    fensterbau::datumLeeren(dtpBis);
}

// Returns true for an empty field, because no customer filter is a valid state, and for a number
// found in KUNDEN. In the other cases the user gets a message, or the error is reported, and the
// result is false.
bool TFAngebotUebersicht::Kunde_Pruefen()
{
    const QString text = edKundenNr->text().trimmed();
    if (text.isEmpty())
        return true;
    bool zahl = false;
    // Only the success flag counts here. The query below binds the text itself.
    text.toInt(&zahl);
    if (!zahl) {
        mv::vcl::messageDlg(QStringLiteral("Kunden-Nr. ist ungültig"), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(transLokal));
        const QVariant da = datenzugriff::wert(transLokal,
                                             QStringLiteral("select first(1) KUNDENNR from KUNDEN where KUNDENNR = :NR"),
                                             {{QStringLiteral("NR"), text}});
        ta.festschreiben();
        // An invalid value means that the query delivered no row, so the number does not exist.
        if (!da.isValid()) {
            mv::vcl::messageDlg(QStringLiteral("Kunden-Nr. ist nicht vorhanden!"), mv::vcl::MsgType::Warning,
                                mv::vcl::mbOK);
            return false;
        }
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAngebotUebersicht.edKundenNrExit"),
                                        QStringLiteral("Problem beim Prüfen der Kundennr."), datenzugriff::fehlerText(e),
                                        &e);
        return false;
    }
    return true;
}

// The lists are filled first in case that has not happened yet. After the first time the call
// returns at once.
void TFAngebotUebersicht::BtAktualisierenClick()
{
    nachschlagenFuellen();
    Aktualisieren();
}

// Hands out the statement and its values for the list. A false result means that no query should
// run: either the window is not ready yet, or _SQL_Anzeigen, which gets the finished text,
// returned false.
bool TFAngebotUebersicht::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (!m_bereit)
        return false;
    const au::Abfrage a = au::Positionen(Filter(), Sortierung());
    Sql = a.Sql;
    Werte = a.Werte;
    return _SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql);
}

// The clicked column decides what is opened: quotation, article or customer. A double-click in
// another column or in an empty grid does nothing.
void TFAngebotUebersicht::oeffnen(const QString& spalte)
{
    if (grdAngebotsuebersicht->Count() == 0)
        return;
    if (spalte == QLatin1String("ANGEBOTNR")) {
        _Angebot_Oeffnen(grdAngebotsuebersicht->GetAsInteger(QStringLiteral("ANGEBOTNR")));
    } else if (spalte == QLatin1String("ARTIKELNR")) {
        const QString nr = grdAngebotsuebersicht->GetAsString(QStringLiteral("ARTIKELNR"));
        // 'J' means that the statement found the number in ARTIKEL, so the stock article is
        // opened. With 'N' the number is taken as a sales article.
        if (grdAngebotsuebersicht->GetAsString(QStringLiteral("STAMMARTIKEL")) == QLatin1String("J"))
            _Artikel_Oeffnen(nr, -1, -1);
        else
            _VkArtikel_Oeffnen(nr);
    } else if (spalte == QLatin1String("KUNDENNR")) {
        _Kunde_Oeffnen_Text(grdAngebotsuebersicht->GetAsString(QStringLiteral("KUNDENNR")));
    }
}

// Writes the positions into a temporary print set, prepares the print dialog and starts it. The
// set has to exist first, because the reports receive nothing but its id.
void TFAngebotUebersicht::Ausgabe()
{
    if (grdAngebotsuebersicht->Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Keine Daten zum Drucken vorhanden."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    // An id still above 0 belongs to an earlier output whose set has not been deleted by OnEnding.
    // It is removed before its id is overwritten, as nothing else here would know it afterwards.
    if (m_druckId > 0)
        _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
    const int druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(grdAngebotsuebersicht, QStringLiteral("NUMMER")));
    m_druckId = druckId;
    // The dialog is created at the first output and reused. The handlers set in this block must
    // therefore not capture anything that belongs to a single output.
    if (!RPD) {
        RPD = new TRavePrintDialog(this);
        RPD->setObjectName(QStringLiteral("RPD"));
        RPD->OnLoadReporte = [](TRavePrintDialog& d, QStringList&) {
            QString text;
            if (_dataReport)
                _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
        };
        RPD->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        RPD->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei, const QString& art,
                                   const QString& satz, const QString& bearb, const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
        // Reads the member and not a captured id, because the handler outlives the first output.
        // Setting m_druckId to 0 keeps the next output from deleting the same set again.
        RPD->OnEnding = [this](TRavePrintDialog&) {
            if (m_druckId > 0 && _dataReport)
                _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
            m_druckId = 0;
        };
    }
    // Assigned anew for each output since it captures the current id by value. A handler left from
    // the previous output would pass the id of a deleted set to the report.
    RPD->OnReportPrepare = [druckId](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                                     TRaveReportSettingsObject* daten, bool&) {
        if (daten)
            daten->DruckID = druckId;
        p.setParameter(QStringLiteral("iDRUCKID"), druckId);
    };
    RPD->SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("AngebotsUebersicht;1"),
                     QStringLiteral("AngebotsUebersichtKunde;2"), QStringLiteral("AngebotsUebersichtKundeQuer;3")});
    RPD->ReportGruppe = QStringLiteral("RGAngebotsübersicht");
    RPD->ReportUntergruppe = QString();
    RPD->BereichName = QStringLiteral("Angebotsübersicht");
    // The id of the print set also serves as the number of the print area, so it changes with each
    // output.
    RPD->BereichNummer = QString::number(druckId);
    RPD->SetHistorieDaten(QStringLiteral("TFAngebotUebersicht"), QString());
    _dataReport->_Set_PrintDialog_UserDaten(RPD);
    RPD->Print();
}

// transLokal is finished before the base class closes the window. The action is set after the base
// call, so that Free holds whatever the base class has chosen and the window is released instead
// of hidden.
void TFAngebotUebersicht::doClose(mv::vcl::CloseAction& action)
{
    fensterbau::abschliessen(transLokal);
    TFListenfenster::doClose(action);
    action = mv::vcl::CloseAction::Free;
}
