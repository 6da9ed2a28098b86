/*
 * Implements three address pickers that differ in where their rows come from and how they return
 * the choice. The two customer pickers take their customer number in the constructor and add it as
 * a condition to a fixed query, while the global one builds its whole statement from the filter
 * fields at each load. After a load Geladen brings label, button or focus in line with the rows.
 * Enter, double click and button end in Uebernehmen, which turns an empty list away before the
 * base takes the row over.
 */
#include "partners/adresswahl/adresslisten.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

namespace {

// The type is tested before the cast, so any event may be passed in. Return and the Enter of the
// number pad are two different keys in Qt, and both count.
bool istEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

// --- invoice addresses of a customer ------------------------------------------------------------

TFRechAdLst::TFRechAdLst(QWidget* owner)
    : TAdressListe(owner, QStringLiteral("TFRechAdLst"), QStringLiteral("Wählen Sie eine Rechnungsadresse zum Kunden aus."),
                   QStringLiteral("Wählen Sie eine Rechnungsadresse zum Kunden aus."), QStringLiteral("KDRECHAD"),
                   {{"NAME", QStringLiteral("Name")},
                    {"BEZEICHNUNG", QStringLiteral("Bezeichnung")},
                    {"STRASSE", QStringLiteral("Strasse")},
                    {"LAND", QStringLiteral("Land")},
                    {"PLZ", QStringLiteral("Plz")},
                    {"ORT", QStringLiteral("Ort")}})
{
    // Read once, while the window is built. Bedingungen uses whatever KundenNr holds when it is
    // called, so a value set later counts from the next query on.
    KundenNr = _Formularschluessel(this).Schluessel.trimmed();
    Abfrage_Setzen(QStringLiteral("select kra.* from KDRECHAD kra"));
    m_reihenfolge = QStringLiteral("order by kra.NUMMER");
    Aktion_Anbieten(Action_Aktualisieren, false);
}

void TFRechAdLst::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // The key in Werte is the parameter's name without the colon; the two must stay equal, or the
    // parameter gets no value.
    Sql << QStringLiteral("kra.KUNDENNR = :KUNDENNR");
    Werte.insert(QStringLiteral("KUNDENNR"), KundenNr);
}

void TFRechAdLst::doShow()
{
    // nothing picked until "Übernehmen"
    _Auswahl_Zuruecknehmen(this);
    TAdressListe::doShow();
}

void TFRechAdLst::Geladen()
{
    lbl_Liste->setText(QStringLiteral("Rechnungsadressen zu Kundennummer ") + KundenNr);
    // With no rows the button is off, but a double click does not go through the button;
    // Uebernehmen therefore asks Hat_Zeilen itself.
    btn_Uebernehmen->setEnabled(Hat_Zeilen());
}

void TFRechAdLst::Uebernehmen()
{
    if (Hat_Zeilen())
        TFListenfenster::Uebernehmen();
}

void TFRechAdLst::Abbrechen()
{
    Auswahl_Abbrechen();
}

// --- delivery addresses of a customer ----------------------------------------------------------

TFKdLadLst::TFKdLadLst(QWidget* owner)
    : TAdressListe(owner, QStringLiteral("TFKdLadLst"), QStringLiteral("Liste der Lieferadressen"),
                   QStringLiteral("Wählen Sie aus der Liste der Lieferadressen eine Lieferadresse aus."),
                   QStringLiteral("KDLIEFAD"),
                   {{"KUNDENNR", QStringLiteral("Kunden-~nummer")},
                    {"NAME", QStringLiteral("Name")},
                    {"BEZEICHNUNG", QStringLiteral("Bezeichnung")},
                    {"STRASSE", QStringLiteral("Strasse")},
                    {"PLZ", QStringLiteral("PLZ")},
                    {"ORT", QStringLiteral("Ort")},
                    {"LAND", QStringLiteral("Land")}})
{
    KundenNr = _Formularschluessel(this).Schluessel.trimmed();
    Abfrage_Setzen(QStringLiteral("select kla.NUMMER, KUNDENNR, kla.NAME, kla.BEZEICHNUNG, kla.STRASSE, kla.PLZ, "
                                  "kla.ORT, kla.LAND from KDLIEFAD kla"));
    // Sorting by the upper-cased name puts "meier" beside "MEIER", and the number settles the
    // order of equal names. Springen relies on the name order: its first hit is the top row of
    // that letter.
    m_reihenfolge = QStringLiteral("order by upper(kla.NAME), kla.NUMMER");
    Aktion_Anbieten(Action_Aktualisieren, false);
    // Brings the grid's key presses to eventFilter before the grid handles them.
    grd_Adressen->installEventFilter(this);
}

void TFKdLadLst::FormCreate()
{
    TAdressListe::FormCreate();
    _Lieferadressen_Ermitteln();
}

void TFKdLadLst::_Lieferadressen_Ermitteln()
{
    Aktualisieren();
}

void TFKdLadLst::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    Sql << QStringLiteral("kla.KUNDENNR = :cKundenNr");
    Werte.insert(QStringLiteral("cKundenNr"), KundenNr);
}

void TFKdLadLst::Geladen()
{
    // The customer is named only while the query is open; otherwise the label makes no claim about
    // whose addresses are listed.
    lbl_Liste->setText(qry_Adressen->active() ? QStringLiteral("Lieferadressen zu Kundennummer ") + KundenNr
                                              : QStringLiteral("Lieferadressen"));
}

void TFKdLadLst::Uebernehmen()
{
    // Unlike the invoice picker, which ignores the call silently, this one tells the user why
    // nothing is taken over and stays open.
    if (!Hat_Zeilen()) {
        mv::vcl::messageDlg(
            QStringLiteral("Übernahme nicht möglich:\r\nEs sind keine Lieferadressen zu diesem Kunden vorhanden."),
            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    TFListenfenster::Uebernehmen();
}

void TFKdLadLst::Abbrechen()
{
    Auswahl_Abbrechen();
}

// Walks the rows from the top and stops with the cursor on the first hit, so the same letter typed
// twice lands on the same row. With "m" the search text is "M", and a row named "meier" matches as
// "MEIER".
void TFKdLadLst::Springen(const QChar& Zeichen)
{
    if (!Hat_Zeilen() || Zeichen.isNull())
        return;
    const QString z = QString(Zeichen).toUpper();
    // Remembered by number because the loop moves the cursor; without a hit it ends behind the
    // last row.
    const QString zurueck = Aktuelle_Nummer();
    for (qry_Adressen->first(); !qry_Adressen->eof(); qry_Adressen->next())
        if (qry_Adressen->fieldByName(QStringLiteral("NAME")).asString().toUpper().startsWith(z))
            return;
    // No name matched: back to the row that was current before the search.
    qry_Adressen->locate(QStringLiteral("NUMMER"), zurueck.toInt());
}

bool TFKdLadLst::eventFilter(QObject* o, QEvent* e)
{
    // Returning true uses the key up, so the grid does not act on it a second time.
    if (o == grd_Adressen && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (istEnter(e)) {
            Uebernehmen();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            Abbrechen();
            return true;
        }
        const QString t = k->text();
        // Arrow and function keys carry no text and control combinations no printable character,
        // so they go on to the base, as does the space bar. Digits and punctuation do jump, since
        // a name may begin with them.
        if (t.size() == 1 && t[0].isPrint() && !t[0].isSpace()) {
            Springen(t[0]);
            return true;
        }
    }
    return TAdressListe::eventFilter(o, e);
}

// --- all delivery addresses ------------------------------------------------------------------------

TFGlobaleLieferAdressenListe::TFGlobaleLieferAdressenListe(QWidget* owner)
    : TAdressListe(owner, QStringLiteral("TFGlobaleLieferAdressenListe"), QStringLiteral("Alle Lieferadressen"),
                   QStringLiteral("Wählen Sie hier aus allen verfügbaren Lieferadressen eine Lieferadresse aus. "
                                  "Verwenden Sie die Filtereinstellungen, um Ihre Suche auf bestimmte Kunden "
                                  "einzuschränken."),
                   QStringLiteral("KDLIEFAD"),
                   {{"KUNDENNR", QStringLiteral("Kunden-~nummer")},
                    {"NAME", QStringLiteral("Name")},
                    {"BEZEICHNUNG", QStringLiteral("Bezeichnung")},
                    {"STRASSE", QStringLiteral("Straße")},
                    {"PLZ", QStringLiteral("Plz")},
                    {"ORT", QStringLiteral("Ort")}})
{
    btn_Abbrechen->setText(QStringLiteral("Schließen"));
    edt_Kundennummer = benannt(new QLineEdit(this), "edt_Kundennummer");
    // The pattern also accepts the empty text, which means no restriction to a customer. The
    // validator belongs to the field and is deleted with it.
    edt_Kundennummer->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edt_Kundennummer));
    edt_Name = benannt(new QLineEdit(this), "edt_Name");
    edt_Bezeichnung = benannt(new QLineEdit(this), "edt_Bezeichnung");
    cb_Sortierfolge = benannt(new QComboBox(this), "cb_Sortierfolge");
    // Abfrage_Bilden reads both boxes by index, not by text: index 1 here means descending, and
    // index 0 of the field box means customer number. Reordering the entries would change the
    // sorting without any error.
    cb_Sortierfolge->addItems({QStringLiteral("Aufwärts"), QStringLiteral("Abwärts")});
    cb_Sortierfeld = benannt(new QComboBox(this), "cb_Sortierfeld");
    cb_Sortierfeld->addItems({QStringLiteral("Kundennummer"), QStringLiteral("Name")});
    cb_Sortierfeld->setCurrentIndex(1);
    // Enter in a text reloads; the sort order takes effect with the next reload
    for (auto [text, w] : {std::pair<const char*, QWidget*>{"Kundennummer", edt_Kundennummer},
                           {"Name%", edt_Name},
                           {"Bezeichnung%", edt_Bezeichnung},
                           {"Sortierung", cb_Sortierfolge},
                           {"nach", cb_Sortierfeld}})
        Filterfeld(QString::fromUtf8(text), w);
    btn_Aktualisieren->setToolTip(QStringLiteral("Lieferadressen ermitteln"));
    btn_FilterLoeschen =
        fensterbau::knopf(pnl_Filter, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("Filter löschen"));
    Filterleiste()->addWidget(btn_Aktualisieren);
    Filterleiste()->addWidget(btn_FilterLoeschen);
    Filterleiste()->addStretch(1);
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
    // Only Enter is treated specially in this picker; letters do not jump as they do in
    // TFKdLadLst.
    grd_Adressen->installEventFilter(this);
}

void TFGlobaleLieferAdressenListe::FormCreate()
{
    TAdressListe::FormCreate();
    // The filter fields are still empty at this point unless a caller has filled them, so the
    // first load normally covers the addresses of all customers.
    _Lieferadressen_Ermitteln();
}

void TFGlobaleLieferAdressenListe::_Lieferadressen_Ermitteln()
{
    Aktualisieren();
}

bool TFGlobaleLieferAdressenListe::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // salutation and country go back with the picked row
    QStringList sql{QStringLiteral("select kla.NUMMER, kla.KUNDENNR, kla.ANREDE, kla.NAME, "),
                    QStringLiteral("kla.BEZEICHNUNG, kla.STRASSE, kla.PLZ, kla.ORT, kla.LAND "),
                    QStringLiteral("from KDLIEFAD kla "), QStringLiteral("where kla.NUMMER > 0 ")};
    const QString kdnr = edt_Kundennummer->text().trimmed();
    // Trimmed first, so a field holding just blanks sets no condition.
    if (!kdnr.isEmpty()) {
        sql << QStringLiteral("and kla.KUNDENNR = :iKundenNr");
        Werte.insert(QStringLiteral("iKundenNr"), kdnr);
    }
    // both texts are prefixes, in any case
    const QString name = edt_Name->text().trimmed();
    if (!name.isEmpty()) {
        sql << QStringLiteral("and upper(kla.NAME) starting with :cName");
        // Column and value are both upper-cased; if one side were not, the comparison would depend
        // on the spelling.
        Werte.insert(QStringLiteral("cName"), name.toUpper());
    }
    const QString bez = edt_Bezeichnung->text().trimmed();
    if (!bez.isEmpty()) {
        sql << QStringLiteral("and upper(kla.BEZEICHNUNG) starting with :cBezeichnung");
        Werte.insert(QStringLiteral("cBezeichnung"), bez.toUpper());
    }
    // The plus binds tighter than the stream operator, so field and direction become one line, and
    // the blank at the end of the field part separates them. A sort column cannot be a bound
    // parameter; it is picked from fixed texts and never taken from input.
    sql << (cb_Sortierfeld->currentIndex() == 0 ? QStringLiteral("order by kla.KUNDENNR ")
                                                 : QStringLiteral("order by kla.NAME "))
               + (cb_Sortierfolge->currentIndex() == 1 ? QStringLiteral("desc") : QStringLiteral("asc"));
    Sql = sql.join(QStringLiteral("\r\n"));
    // The answer of _SQL_Anzeigen is handed on as this method's own result.
    return _SQL_Anzeigen(zQuorSQLAnzeige(), Sql);
}

void TFGlobaleLieferAdressenListe::Geladen()
{
    if (!Hat_Zeilen())
        return;
    // With exactly one hit the focus moves to the grid, where Enter takes the address at once.
    // With several hits it stays where it was, so the user can go on narrowing the filter.
    const bool eine = qry_Adressen->recordCount() == 1;
    qry_Adressen->first();
    if (eine)
        grd_Adressen->setFocus();
}

void TFGlobaleLieferAdressenListe::Uebernehmen()
{
    if (!Hat_Zeilen()) {
        mv::vcl::messageDlg(QStringLiteral("Übernehmen nicht möglich:\r\nDie Ergebnisliste ist leer."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    TFListenfenster::Uebernehmen();
}

void TFGlobaleLieferAdressenListe::Auswahl_Uebergeben()
{
    // An empty number would become 0 here, not the -1 that means nothing picked; Uebernehmen stops
    // an empty list before it calls the base.
    Gewaehlte_Nummer = Aktuelle_Nummer().toInt();
}

void TFGlobaleLieferAdressenListe::Filter_Loeschen()
{
    // Empties the three texts only. The sorting stays as chosen, and the listed rows stay until
    // the next reload.
    edt_Kundennummer->clear();
    edt_Name->clear();
    edt_Bezeichnung->clear();
}

bool TFGlobaleLieferAdressenListe::eventFilter(QObject* o, QEvent* e)
{
    // istEnter checks the event type itself, so no separate test for a key press is needed.
    if (o == grd_Adressen && istEnter(e)) {
        Uebernehmen();
        return true;
    }
    return TAdressListe::eventFilter(o, e);
}
