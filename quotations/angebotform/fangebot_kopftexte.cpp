// The quotation window's head beyond the plain fields: header and footer
// texts, the contact person with the letter salutation, the lookups of the
// terms, the sales agent and the user, the head toggle and the colours of
// the tasks' due times.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/launcher/kopftextwahl.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/services/rtfhilfen.h"
#include "core/launcher/belegaufgaben.h"
#include "output/reports/reportverwaltung.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/richtext/rtf.h"
#include "platform/richtext/rtfparser.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "quotations/angebotform/fangebot.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Builds the part of the head that needs lookups, and moves header and footer texts between
// TabAngebot and the two editors. kopfteileAufbauen creates queries and fields, and
// nachschlagelistenOeffnen then opens the lists, so it has to run second. Combo boxes are bound to
// the head's data source, but the text editors are not: kopftexteAnzeigen loads them and
// _Kopftexte_Speichern writes them back, with the document's modified flag telling which one has
// changed. Choosing a text block or a contact writes to the head and saves it at once.
mv::db::Query* nachschlageliste(QObject* besitzer, const char* name, mv::db::Transaction* t, const QString& sql)
{
    auto* q = benannt(new mv::db::Query(besitzer), name);
    q->setTransaction(t);
    q->setSql(sql);
    return q;
}

// The box shows the column anzeige of the list but stores its NUMMER in the field feld of ds.
// lcb_Vertreter, for example, shows BERVERTRETER and writes the number to VERTRETERNR. The list
// query therefore has to select NUMMER as well as the column shown.
mv::vcl::DBLookupComboBox* nachschlagefeld(QWidget* eltern, const char* name, mv::db::DataSource* ds,
                                           const char* feld, mv::db::Query* liste, const char* anzeige)
{
    auto* quelle = new mv::db::DataSource(eltern);
    quelle->setDataSet(liste);
    auto* c = benannt(new mv::vcl::DBLookupComboBox(eltern), name);
    c->setListSource(quelle);
    c->setKeyField(QStringLiteral("NUMMER"));
    c->setListField(QLatin1String(anzeige));
    c->bind(ds, QLatin1String(feld));
    return c;
}

// The tooltips name what the next click will do, not the present state, so the button starts with
// the one for hiding.
const QString kKopfAus = QStringLiteral("Angebotskopfdaten ausblenden");
const QString kKopfEin = QStringLiteral("Angebotskopfdaten einblenden");

} // namespace

void TFAngebot::kopfteileAufbauen(QFormLayout* links, QFormLayout* kunde, QFormLayout* bedingungen,
                                  QBoxLayout* nummernleiste)
{
    // the lookups read through their own transaction: the view transaction
    // is committed after every short read, which would close them
    ta_Listen = fensterbau::transaktion(this, "ta_Listen");
    mv::db::Transaction* listen = ta_Listen;
    // NAME is the combined name and NACHNAME the plain last name. "Muster" and "Anna" give "Muster
    // Anna"; without a first name the trailing blank is trimmed and "Muster" remains. Coalesce is
    // needed because joining a null would make the whole name null. cb_AnsprechpartnerCloseUp
    // finds the row by NAME and takes NACHNAME for the salutation, so both columns must stay.
    QAnsprech = nachschlageliste(
        this, "QAnsprech", listen,
        QStringLiteral("Select NR, KUNDENNR, NAME as NACHNAME, VORNAME, BRIEFANREDE, Trim(Trim(Coalesce(NAME, '') || ' "
                       "' || Trim(Coalesce(VORNAME, '')))) as NAME From ANSPRECH Where KUNDENNR = :CKUNDENNR Order By "
                       "NAME"));
    qry_LpZahlungsziele = nachschlageliste(this, "qry_LpZahlungsziele", listen,
                                           QStringLiteral("select zz.NUMMER, zz.BEZEICHNUNGAB from ZAHLUNGSZIELE zz "
                                                          "order by zz.BEZEICHNUNGAB"));
    qry_LpLieferBed = nachschlageliste(this, "qry_LpLieferBed", listen,
                                       QStringLiteral("select lb.NUMMER, lb.BEZEICHNUNG from LIEFERBED lb order by "
                                                      "lb.BEZEICHNUNG"));
    QVersandarten = nachschlageliste(this, "QVersandarten", listen,
                                     QStringLiteral("select * from VersandArten order by NUMMER"));
    // "NACHNAME, VORNAME", only NACHNAME without a first name
    qryLpVertreter = nachschlageliste(
        this, "qryLpVertreter", listen,
        QStringLiteral("select v.NUMMER, v.NACHNAME, v.VORNAME, case when Trim(Coalesce(v.VORNAME, '')) = '' then "
                       "v.NACHNAME else v.NACHNAME || ', ' || v.VORNAME end as BERVERTRETER from VERTRETER v order by "
                       "v.NACHNAME, v.VORNAME"));

    QWidget* eltern = pnl_Client;
    cb_Username = benannt(new mv::vcl::DBComboBox(eltern), "cb_Username");
    // Names outside the list can be typed in as well; the field holds the text itself and not a
    // number.
    cb_Username->setEditableText(true);
    cb_Username->bind(dsAngebot, QStringLiteral("USERNAME"));
    links->addRow(QStringLiteral("Anwender"), cb_Username);
    lcb_Vertreter = nachschlagefeld(eltern, "lcb_Vertreter", dsAngebot, "VERTRETERNR", qryLpVertreter, "BERVERTRETER");
    links->addRow(QStringLiteral("Vertreter"), lcb_Vertreter);

    QWidget* seiteKunde = kunde->parentWidget();
    cb_Ansprechpartner = fensterbau::aufklapp<mv::vcl::DBComboBox>(seiteKunde, "cb_Ansprechpartner", [this] {
        // the contacts of the head's customer as they stand now
        QStringList namen;
        try {
            // The query is closed first so that it runs again with the present customer. Contacts
            // added since the last opening then appear in the list.
            QAnsprech->close();
            QAnsprech->paramByName(QStringLiteral("CKUNDENNR")).setAsString(Kopf("KUNDENNR"));
            QAnsprech->transaction()->ensureActive();
            QAnsprech->open();
            for (QAnsprech->first(); !QAnsprech->eof(); QAnsprech->next())
                namen << QAnsprech->fieldByName(QStringLiteral("NAME")).asString();
        } catch (const std::exception& e) {
            fensterbau::datenbankfehler(QAnsprech, QStringLiteral("TFAngebot.cb_AnsprechpartnerDropDown()"), e);
        }
        // After an error the list still gets the names read up to then, which may be none, and not
        // those of the customer before.
        cb_Ansprechpartner->setItems(namen);
    });
    cb_Ansprechpartner->setEditableText(true);
    cb_Ansprechpartner->bind(dsAngebot, QStringLiteral("KUNDEANSPRECHPARTNER"));
    kunde->addRow(QStringLiteral("Ansprechpartner"), cb_Ansprechpartner);
    cb_BriefAnrede = fensterbau::aufklapp<mv::vcl::DBComboBox>(seiteKunde, "cb_BriefAnrede", [this] {
        if (_dataGlobal)
            _Ergebnis_Zeigen(_dataGlobal->_Get_BriefanredeFormen(cb_BriefAnrede), QStringLiteral("T_dataGlobal._Get_BriefanredeFormen()"));
    });
    cb_BriefAnrede->setEditableText(true);
    cb_BriefAnrede->bind(dsAngebot, QStringLiteral("BRIEF_ANREDE"));
    kunde->addRow(QStringLiteral("Briefanrede"), cb_BriefAnrede);
    // activated fires only when the user picks an entry, not when the program sets the box. Moving
    // to another quotation therefore does not overwrite its salutation.
    connect(cb_Ansprechpartner, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { mv::vcl::guarded([this] { cb_AnsprechpartnerCloseUp(); }); });

    lcb_ZahlZiel = nachschlagefeld(eltern, "lcb_ZahlZiel", dsAngebot, "ZAHLZIELNR", qry_LpZahlungsziele,
                                   "BEZEICHNUNGAB");
    lcb_LieferBed = nachschlagefeld(eltern, "lcb_LieferBed", dsAngebot, "LIEFERBEDNR", qry_LpLieferBed, "BEZEICHNUNG");
    lcb_Versandart = nachschlagefeld(eltern, "lcb_Versandart", dsAngebot, "VERSANDARTNR", QVersandarten,
                                     "BEZEICHNUNG");
    // Each row is inserted at the top, so the last one added stands first: Zahlungsbedingung,
    // Lieferbedingung, Versandart, and then the rows that were already there.
    bedingungen->insertRow(0, QStringLiteral("Versandart"), lcb_Versandart);
    bedingungen->insertRow(0, QStringLiteral("Lieferbedingung"), lcb_LieferBed);
    bedingungen->insertRow(0, QStringLiteral("Zahlungsbedingung"), lcb_ZahlZiel);

    // header and footer texts on a page of their own
    auto* seiteTexte = benannt(new QWidget(pc_Kopf), "ts_Texte");
    auto* vt = new QHBoxLayout(seiteTexte);
    // Builds one column with its button above its editor and returns both pointers, which std::tie
    // stores in the members. The two columns share the width equally.
    auto textspalte = [this, seiteTexte, vt](const char* knopf, const QString& titel, const char* editor) {
        auto* spalte = new QVBoxLayout;
        QPushButton* b = mv::vcl::button(seiteTexte, QLatin1String(knopf), titel);
        spalte->addWidget(b, 0, Qt::AlignLeft);
        auto* e = benannt(new QTextEdit(seiteTexte), editor);
        _RichEdit_Schrift_Standard(e);
        e->installEventFilter(this);
        spalte->addWidget(e, 1);
        vt->addLayout(spalte, 1);
        return std::pair<QPushButton*, QTextEdit*>(b, e);
    };
    // archivEinrichten puts filters on both editors, so these members have to be set before it is
    // called.
    std::tie(btn_Vorspann, red_Vorspann) = textspalte("btn_Vorspann", QStringLiteral("Vorspann"), "red_Vorspann");
    std::tie(btn_Nachspann, red_Nachspann) = textspalte("btn_Nachspann", QStringLiteral("Nachspann"), "red_Nachspann");
    // Index 1 makes this the second page of the head, so at least one page must have been added
    // before.
    pc_Kopf->insertTab(1, seiteTexte, QStringLiteral("Vorspann / Nachspann"));
    connect(btn_Vorspann, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_VorspannClick(); }); });
    connect(btn_Nachspann, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_NachspannClick(); }); });

    // the toggle of the head panels at the end of the number bar (a row of
    // its own above them cost a notebook's screen the room of a row)
    btn_KopfUmschalten = mv::vcl::button(eltern, QStringLiteral("btn_KopfUmschalten"), QStringLiteral("Kopfdaten"),
                                         kKopfAus);
    // btn_Letzter must already be in the bar. If it were not, indexOf would give -1 and the toggle
    // would land at the front.
    nummernleiste->insertWidget(nummernleiste->indexOf(btn_Letzter) + 1, btn_KopfUmschalten);
    connect(btn_KopfUmschalten, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_KopfUmschaltenClick(); }); });

    // Runs for each cell that is painted, so every column but TERMIN leaves at once.
    grdAufgaben->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c, QBrush& pinsel,
                                       QPen& stift, QFont&, bool&) {
        if (c.FieldName().toUpper() != QLatin1String("TERMIN"))
            return;
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        try {
            // The row comes from the index being painted and not from the query's current record,
            // which stays where it is while the grid draws its other rows.
            const int zeile = link.RecNoOfIndex(link.DisplayIndex);
            const QDateTime termin = link.GetAsDateTimeByRecNo(zeile, QStringLiteral("TERMIN"));
            const QColor farbe = _Terminfarbe(termin, QDate::currentDate());
            // An invalid colour means that there is none, and brush and pen then keep what the
            // grid has set. With a colour, the pen takes the normal text colour of the palette.
            if (farbe.isValid()) {
                pinsel = QBrush(farbe);
                stift.setColor(g.palette().color(QPalette::WindowText));
            }
        } catch (const std::exception&) {
            // a cell whose row is gone paints without its colour
        }
    };
}

void TFAngebot::nachschlagelistenOeffnen()
{
    try {
        qry_LpZahlungsziele->transaction()->ensureActive();
        // The four lists share ta_Listen, so activating it once is enough. Each list is closed
        // first, which lets a second call read fresh data. An error in one list ends the loop, so
        // the lists after it are not opened.
        for (mv::db::Query* q : {qry_LpZahlungsziele, qry_LpLieferBed, QVersandarten, qryLpVertreter}) {
            q->close();
            q->open();
        }
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_LpZahlungsziele, QStringLiteral("TFAngebot.FormCreate()"), e);
    }
    // The boxes are reloaded only after the queries have been opened, and also after an error, so
    // that they match what the queries now hold.
    for (mv::vcl::DBLookupComboBox* c : {lcb_ZahlZiel, lcb_LieferBed, lcb_Versandart, lcb_Vertreter})
        c->reloadList();
    cb_Username->setItems(_Report_LoginNamen());
}

QColor TFAngebot::_Terminfarbe(const QDateTime& Termin, const QDate& Heute)
{
    // a task without due time keeps the grid's colours
    return Termin.isValid() ? _Aufgabe_Terminfarbe(Termin, Heute, TTerminVergleich::Zeitpunkt) : QColor();
}

// --- header and footer texts -----------------------------------------------------------------------------

void TFAngebot::kopftexteAnzeigen()
{
    for (auto [editor, feld] : {std::pair<QTextEdit*, const char*>{red_Vorspann, "VORSPANN"},
                                std::pair<QTextEdit*, const char*>{red_Nachspann, "NACHSPANN"}}) {
        // Loading is not typing: with the signals blocked, handlers on the editor do not take it
        // for a change by the user.
        const QSignalBlocker sperre(editor);
        editor->clear();
        // Without a quotation the text is empty, so both editors are cleared and do not keep the
        // previous texts.
        const QString text = AngebotNr() > 0 ? TabAngebot->fieldByName(QLatin1String(feld)).asString() : QString();
        // The field may hold rich text or plain text, and plain text must not go through the RTF
        // reader.
        if (mv::richtext::isRtf(text))
            mv::richtext::setRtf(editor->document(), text);
        else
            editor->setPlainText(text);
        // This marks the text as unchanged. Without it _Kopftexte_Speichern would take every
        // loaded text for an edit and write the head each time.
        editor->document()->setModified(false);
    }
}

// Returns true when there was nothing to save, and false only when saving the head failed. Callers
// can therefore stop on false without losing the case of unchanged texts.
bool TFAngebot::_Kopftexte_Speichern()
{
    if (AngebotNr() <= 0)
        return true;
    bool geaendert = false;
    for (auto [editor, feld] : {std::pair<QTextEdit*, const char*>{red_Vorspann, "VORSPANN"},
                                std::pair<QTextEdit*, const char*>{red_Nachspann, "NACHSPANN"}}) {
        if (!editor->document()->isModified())
            continue;
        // If both texts have changed, the first one starts the editing and the second joins it, so
        // one save at the end covers both.
        if (!TabAngebot->isEditing())
            TabAngebot->edit();
        QString text;
        // An empty document is stored as an empty string. toRtf is not called for it, so the field
        // does not fill up with mere RTF markup.
        if (!editor->document()->isEmpty())
            text = mv::richtext::toRtf(editor->document());
        TabAngebot->fieldByName(QLatin1String(feld)).setAsString(text);
        editor->document()->setModified(false);
        geaendert = true;
    }
    // The head is saved only if a text was written to it; otherwise the right-hand side is not
    // evaluated.
    return !geaendert || _Kopf_Speichern();
}

void TFAngebot::kopftextWaehlen(bool Nachspann)
{
    if (AngebotNr() <= 0)
        return;
    // Text just typed has to reach the head first, because kopftexteAnzeigen reloads both editors
    // from it at the end and would discard the typing. If the save fails, no text is chosen.
    if (!_Kopftexte_Speichern())
        return;
    TKopftextWahl wahl;
    if (!_Kopftext_Auswaehlen(this, Nachspann, wahl))
        return;
    const int nummer = wahl.Nummer;
    const bool davor = wahl.Davor;
    const QString routine = Nachspann ? QStringLiteral("TFAngebot.btAufBestNachspannClick()")
                                      : QStringLiteral("TFAngebot.btAufBestVorspannClick()");
    const QString meldung = Nachspann ? QStringLiteral("Fehler beim Zuweisen des Nachspanntextes.\r\n")
                                      : QStringLiteral("Fehler beim Zuweisen des Vorspanntextes.\r\n");
    try {
        // read apart from the view transaction, which holds the tasks
        const QString gewaehlt =
            datenzugriff::wert(ta_Listen,
                             Nachspann ? QStringLiteral("select NACHSPANNTEXT from NACHSPAN where NUMMER = "
                                                        ":iNachspannNummer")
                                       : QStringLiteral("select VORSPANNTEXT from VORSPANN where NUMMER = "
                                                        ":iVorspannNummer"),
                             {{Nachspann ? QStringLiteral("iNachspannNummer") : QStringLiteral("iVorspannNummer"),
                               nummer}})
                .toString();
        QTextEdit* editor = Nachspann ? red_Nachspann : red_Vorspann;
        // With an empty editor the chosen text is used as it is. Only when text is already there
        // are the two joined, and the user's choice in Davor is passed on as 1 or 0.
        QString verbunden = gewaehlt;
        if (!editor->document()->isEmpty())
            _RTF_Texte_Verbinden(editor, gewaehlt, davor ? 1 : 0, verbunden);
        if (!TabAngebot->isEditing())
            TabAngebot->edit();
        TabAngebot->fieldByName(Nachspann ? QStringLiteral("NACHSPANN") : QStringLiteral("VORSPANN"))
            .setAsString(verbunden);
        // The row is posted here and not through _Kopf_Speichern, so a database error reaches the
        // catch below and is reported with the message for the text that was chosen.
        TabAngebot->post();
        transaktionBehalten(ta_Kopf);
    } catch (const std::exception& e) {
        // Takes the half-made change out of the head again, so a later save does not write it. The
        // editors keep showing the text from before.
        if (TabAngebot->isEditing())
            TabAngebot->cancel();
        if (_dataGlobal)
            _Fehlermeldung(routine, meldung + datenzugriff::fehlerText(e), datenzugriff::fehlerText(e), &e);
        return;
    }
    // Reached only after a successful save, so the editor shows what the head now holds.
    kopftexteAnzeigen();
}

void TFAngebot::btn_VorspannClick() { kopftextWaehlen(false); }

void TFAngebot::btn_NachspannClick() { kopftextWaehlen(true); }

// --- contact person --------------------------------------------------------------------------------------

void TFAngebot::cb_AnsprechpartnerCloseUp()
{
    if (AngebotNr() <= 0)
        return;
    const QString name = cb_Ansprechpartner->currentText().trimmed();
    QString anrede;
    try {
        // The contacts are read again for the head's customer, since the drop-down list may have
        // been filled earlier. All reading is done before the head is touched, so an error leaves
        // it unchanged.
        QAnsprech->close();
        QAnsprech->paramByName(QStringLiteral("CKUNDENNR")).setAsString(Kopf("KUNDENNR"));
        QAnsprech->transaction()->ensureActive();
        QAnsprech->open();
        // A name that is not among the contacts changes nothing here; the salutation stays as it
        // is.
        if (!QAnsprech->locate(QStringLiteral("NAME"), name))
            return;
        const QString briefanrede = QAnsprech->fieldByName(QStringLiteral("BRIEFANREDE")).asString().trimmed();
        // For a contact with the salutation "Sehr geehrte Frau" and the last name "Muster" this
        // gives "Sehr geehrte Frau Muster". Without a salutation anrede stays empty, and the one
        // of the contact before is cleared further down.
        if (!briefanrede.isEmpty())
            anrede = briefanrede + QLatin1Char(' ')
                     + QAnsprech->fieldByName(QStringLiteral("NACHNAME")).asString().trimmed();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(QAnsprech, QStringLiteral("TFAngebot.cb_AnsprechpartnerCloseUp()"), e);
        return;
    }
    cb_BriefAnrede->setCurrentIndex(-1);
    if (!TabAngebot->isEditing())
        TabAngebot->edit();
    // Name and salutation are set in the same edit and saved together, so the head does not hold
    // the new contact with the old salutation.
    TabAngebot->fieldByName(QStringLiteral("KUNDEANSPRECHPARTNER")).setAsString(name);
    TabAngebot->fieldByName(QStringLiteral("BRIEF_ANREDE")).setAsString(anrede);
    _Kopf_Speichern();
}

// --- head toggle -----------------------------------------------------------------------------------------

void TFAngebot::btn_KopfUmschaltenClick()
{
    // The flag is the one source for both the panel and the tooltip. When it is true the panel is
    // hidden and the tooltip offers to show it again.
    m_kopfEingeklappt = !m_kopfEingeklappt;
    pnl_Kopf->setVisible(!m_kopfEingeklappt);
    btn_KopfUmschalten->setToolTip(m_kopfEingeklappt ? kKopfEin : kKopfAus);
}
