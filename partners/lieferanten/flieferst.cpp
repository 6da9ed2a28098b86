/*
 * Builds the supplier window on top of the generic record window and carries out its commands. The
 * constructor lays out the fields, the contact list, the number row and the buttons, and
 * FormCreate then lets the base class load the first record. Whatever depends on the current
 * supplier hangs on LiefNr(), which reads the number from qry_Kopf and gives 0 when there is none.
 * Reads of the record end in nachDemLaden, which brings buttons, number field and tabs into line
 * with it. Searching, creating and deleting first save pending changes, then leave the database
 * work to T_dataLieferst, and finally load or clear the window.
 */
#include "partners/lieferanten/flieferst.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "partners/daten/datalieferant.h"
#include "partners/daten/telefonwahl.h"
#include "partners/lieferanten/datalieferst.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/shell.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

// Satz_Einrichten comes first because the code after it uses ip_Kopf, pnl_Felder and qry_Kopf of
// the base window. The number row and the scroll area are put into the finished base layout
// afterwards, so their positions count from what already stands there.
TFLieferst::TFLieferst(QWidget* owner) : TFSatzfenster(owner)
{
    Satz_Einrichten(QStringLiteral("TFLieferst"), QStringLiteral("Lieferanten"), QStringLiteral("LIEFERST"),
                    QStringLiteral("LIEFNR"));
    ip_Kopf->SetCaption(QStringLiteral("Pflegen Sie hier Ihre Lieferanten und deren Ansprechpartner. Über den Schalter "
                                       "\"Auswahl\" gelangen Sie zur Lieferantenauswahl."));
    resize(980, 760);
    dataLieferst = new T_dataLieferst(this);
    const QPair<const char*, const char*> felder[] = {
        {"SUCHNAME", "Suchname"},  {"ANREDE", "Anrede"},     {"NAME", "Name"},           {"BEZEICHNUNG", "Bezeichnung"},
        {"STRASSE", "Straße"},     {"LAND", "Land"},         {"PLZ", "PLZ"},             {"ORT", "Ort"},
        {"TELEFON", "Telefon"},    {"FAX", "Fax"},           {"EMAIL", "E-Mail"},        {"WEBADRESSE", "Internet"},
        {"KUNDNR", "Unsere Kd.-Nr."}, {"KREDITORNR", "Kreditor-Nr."}, {"UST_IDENT", "Ust-Ident-Nr."},
        {"ABC", "ABC"},            {"BANKNAME", "Bankname"}, {"BANK_IBAN", "IBAN"},     {"BANK_BIC", "BIC"}};
    // The titles hold umlauts and ß and are therefore read as UTF-8; the column names are plain
    // ASCII, for which Latin-1 is enough.
    for (const auto& f : felder)
        Feld(QLatin1String(f.first), QString::fromUtf8(f.second));
    // the telephone button: the telephony dials the supplier's number with its address
    btn_Telefon_Waehlen = new QToolButton(pnl_Felder);
    btn_Telefon_Waehlen->setObjectName(QStringLiteral("btn_Telefon_Waehlen"));
    btn_Telefon_Waehlen->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    btn_Telefon_Waehlen->setToolTip(QStringLiteral("Telefonnummer wählen"));
    if (auto* form = qobject_cast<QFormLayout*>(pnl_Felder->layout()))
        form->addRow(QString(), btn_Telefon_Waehlen);
    connect(btn_Telefon_Waehlen, &QToolButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // The check also keeps fieldByName away from a closed or empty record. The empty
            // second argument means that no contact person is named.
            if (LiefNr() > 0)
                Telefon_Waehlen(qry_Kopf->fieldByName(QStringLiteral("TELEFON")).asString(), QString());
        });
    });
    TDetail& ansprech = Detail(QStringLiteral("Ansprechpartner"), QStringLiteral("ANSPRECH_LIEF"), QStringLiteral("NR"),
           QStringLiteral("LIEFERANT"),
           {{QStringLiteral("BRIEFANREDE"), QStringLiteral("Briefanrede")},
            {QStringLiteral("NAME"), QStringLiteral("Name")},
            {QStringLiteral("VORNAME"), QStringLiteral("Vorname")},
            {QStringLiteral("ABTEILUNG"), QStringLiteral("Abteilung")},
            {QStringLiteral("FUNKTION"), QStringLiteral("Funktion")},
            {QStringLiteral("TELEFON"), QStringLiteral("Telefon")},
            {QStringLiteral("MOBILTELEFON"), QStringLiteral("Mobil-Tel.")},
            {QStringLiteral("FAX"), QStringLiteral("Fax")},
            {QStringLiteral("EMAIL"), QStringLiteral("EMail")}},
           QStringLiteral("GEN_ANSPRECH_LIEF"));
    // the titles of the contact's telephone columns dial his number
    ansprech.Grid->OnTitleClick = [this, q = ansprech.Query](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        // The column name of the clicked title is also the field name, so it goes straight to
        // fieldByName and the number of the current contact row is dialled. Titles of other
        // columns do nothing here, nor does a click while the list is closed or empty.
        if ((spalte == QLatin1String("TELEFON") || spalte == QLatin1String("MOBILTELEFON")) && q->active()
            && !q->isEmpty())
            mv::vcl::guarded([&] {
                Telefon_Waehlen(q->fieldByName(spalte).asString(), q->fieldByName(QStringLiteral("NAME")).asString());
            });
    };

    // "gesperrt (von)": ticking it notes who blocked the supplier
    Spalte_Schreiben(QStringLiteral("GESPERRT"));
    Spalte_Schreiben(QStringLiteral("GESPERRTVON"));
    auto* gesperrt = fensterbau::haken(pnl_Felder, "cbGesperrt", QStringLiteral("gesperrt (von)"), ds_Kopf, "GESPERRT");
    auto* von = fensterbau::dbFeld(pnl_Felder, "edGesperrtVon", ds_Kopf, "GESPERRTVON");
    // Read-only because the name follows from the tick: _Sperre_Geaendert sets or clears it, and
    // nobody types it.
    von->setReadOnly(true);
    if (auto* form = qobject_cast<QFormLayout*>(pnl_Felder->layout()))
        form->addRow(gesperrt, von);
    // The handler is attached after each opening, to the field found in the dataset just opened.
    // findField gives null for a column that is not there, and then no handler is set.
    qry_Kopf->afterOpen = [gesperrt](mv::db::DataSet& ds) {
        if (mv::db::Field* g = ds.findField(QStringLiteral("GESPERRT")))
            g->onChange = [&ds, gesperrt](mv::db::Field& f) {
                // The field holds "J" or "N", so ticking the box changes "N" to "J", notes
                // Anmeldename if GESPERRTVON is still empty and turns the caption red. Unticking
                // clears the name and, with an empty style sheet, the colour.
                T_dataLieferst::_Sperre_Geaendert(ds, f.asString() == QLatin1String("J"), Anmeldename);
                gesperrt->setStyleSheet(f.asString() == QLatin1String("J") ? QStringLiteral("color: red;") : QString());
            };
    };

    auto* kopf = benannt(new QWidget(this), "pnl_Nummer");
    auto* k = new QHBoxLayout(kopf);
    k->setContentsMargins(0, 0, 0, 0);
    edLiefNr = benannt(new QLineEdit(kopf), "edLiefNr");
    edLiefNr->setMaximumWidth(120);
    // Nine digits allow at most 999999999, which is below the int limit of 2147483647, so a number
    // typed here cannot overflow in Lieferant_Suchen. The empty text is accepted as well and is
    // ignored there.
    edLiefNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edLiefNr));
    btnAktualisieren = mv::vcl::button(kopf, QStringLiteral("btnAktualisieren"), QStringLiteral("Aktualisieren"),
                                       QStringLiteral("Anzeige aktualisieren"));
    btnNeu = mv::vcl::button(kopf, QStringLiteral("btnNeu"), QStringLiteral("Neu"));
    btnLoeschen = mv::vcl::button(kopf, QStringLiteral("btnLoeschen"), QStringLiteral("Löschen"));
    btnDrucken = mv::vcl::button(kopf, QStringLiteral("btnDrucken"), QStringLiteral("Drucken"));
    btnInternet = mv::vcl::button(kopf, QStringLiteral("btnInternet"), QStringLiteral("Internet"));
    btnAuswahl = mv::vcl::button(kopf, QStringLiteral("btnAuswahl"), QStringLiteral("Auswahl"));
    btnListeF8 = mv::vcl::button(kopf, QStringLiteral("btnListeF8"), QStringLiteral("Liste F8"));
    btnAdresseKopieren = mv::vcl::button(kopf, QStringLiteral("btnAdresseKopieren"), QStringLiteral("Adresse kopieren"));
    btnBewertungen = mv::vcl::button(kopf, QStringLiteral("btnBewertungen"), QStringLiteral("Lieferantenbewertungen"));
    k->addWidget(new QLabel(QStringLiteral("Lieferantennummer"), kopf));
    k->addWidget(edLiefNr);
    for (QPushButton* b : {btnAktualisieren, btnListeF8, btnNeu, btnLoeschen, btnDrucken, btnInternet, btnAuswahl,
                           btnAdresseKopieren, btnBewertungen})
        k->addWidget(b);
    k->addStretch(1);
    // Index 1 places the number row directly below the first item of the window's layout.
    if (auto* haupt = qobject_cast<QBoxLayout*>(layout()))
        haupt->insertWidget(1, kopf);

    connect(edLiefNr, &QLineEdit::returnPressed, this,
            [this] { mv::vcl::guarded([this] { Lieferant_Suchen(edLiefNr->text()); }); });
    connect(btnAktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Lieferant_Suchen(edLiefNr->text()); }); });
    connect(btnNeu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Neu_Anlegen(); }); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Lieferant_Loeschen(); }); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Lieferant_Drucken(); }); });
    connect(btnInternet, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Internet_Oeffnen(); }); });
    connect(btnListeF8, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Liste_F8(); }); });
    connect(btnAdresseKopieren, &QPushButton::clicked, this, [this] { Adresse_Kopieren(); });
    connect(btnBewertungen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Bewertungen_Oeffnen(); }); });
    reiterAufbauen();
    // the many fields scroll, so that the pages keep their room
    if (auto* haupt = qobject_cast<QBoxLayout*>(layout()); haupt && haupt->indexOf(pnl_Felder) >= 0) {
        // The position is taken before the panel is removed; afterwards indexOf would give -1 and
        // the scroll area could not take the same place.
        const int platz = haupt->indexOf(pnl_Felder);
        auto* rollen = benannt(new QScrollArea(this), "sb_Felder");
        haupt->removeWidget(pnl_Felder);
        // setWidget makes the scroll area the parent of the panel. pnl_Felder stays valid, so
        // later code can go on enabling and disabling it.
        rollen->setWidget(pnl_Felder);
        rollen->setWidgetResizable(true);
        rollen->setFrameShape(QFrame::NoFrame);
        haupt->insertWidget(platz, rollen, 1);
        // The scroll area was inserted with stretch 1, so height shared between the two goes 1 to
        // 2: of 600 pixels, about 200 to the fields and 400 to the tabs, as far as their size
        // limits allow.
        haupt->setStretchFactor(pc_Details, 2);
    }
    connect(btnAuswahl, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Auswahl_Oeffnen(); }); });
    seitenAufbauen();
}

TFLieferst::~TFLieferst() = default;

void TFLieferst::FormCreate()
{
    // The key is read before the base class runs, so the decision below rests on what the window
    // was opened with.
    const QString schluessel = _Formularschluessel(this).Schluessel.trimmed();
    TFSatzfenster::FormCreate();
    // Opened without a key, the window must not start in the middle of an edit, so an edit state
    // left by the base class is dropped.
    if (schluessel.isEmpty() && qry_Kopf->isEditing())
        qry_Kopf->cancel();
    // Set only now, so that reads during the base FormCreate do not refresh the window; the call
    // below does it once for all of them.
    m_erzeugt = true;
    nachDemLaden();
}

void TFLieferst::Satz_Geladen()
{
    if (m_erzeugt)
        nachDemLaden();
}

// Returns 0 when the record is closed or empty, and the callers take that as "no supplier". Fields
// of qry_Kopf should be read only after this gave a positive number.
int TFLieferst::LiefNr() const
{
    if (!qry_Kopf->active() || qry_Kopf->isEmpty())
        return 0;
    return qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger();
}

// Must work without a record too: after a deletion the query is closed, LiefNr() gives 0 and the
// panels and the buttons that need a supplier are switched off.
void TFLieferst::nachDemLaden()
{
    const int nr = LiefNr();
    pnl_Felder->setEnabled(nr > 0);
    pc_Details->setEnabled(nr > 0);
    for (QPushButton* b : {btnLoeschen, btnDrucken, btnAdresseKopieren, btnBewertungen})
        b->setEnabled(nr > 0);
    // The order matters: with nr at 0 the right side is not evaluated, so no field of a closed
    // query is touched. An address of blanks only counts as empty.
    btnInternet->setEnabled(nr > 0 && !qry_Kopf->fieldByName(QStringLiteral("WEBADRESSE")).asString().trimmed().isEmpty());
    // Without a record the text is left alone, so a number the user has typed survives;
    // Lieferant_Loeschen therefore empties the field itself.
    if (nr > 0)
        edLiefNr->setText(QString::number(nr));
    Reiter_Laden();
}

// Serves Enter and "Aktualisieren" alike: the number is loaded even if it is the one already
// shown, which reads the record afresh.
void TFLieferst::Lieferant_Suchen(const QString& Nummer)
{
    bool ok = false;
    const int nr = Nummer.trimmed().toInt(&ok);
    // Empty text, letters and 0 end here without a message, before anything is saved or read.
    if (!ok || nr <= 0)
        return;
    // A failed save keeps the window on the current supplier, so the changes are not lost by
    // loading another one.
    if (Geaendert() && !Speichern())
        return;
    const TErgebnis<bool> vorhanden = dataLieferst->_Lieferant_Vorhanden(nr);
    // A failed read is told apart from "not there": it is reported and ends the search, so an
    // error does not lead to the offer to create the supplier.
    if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("TFLieferst._Lieferant_Vorhanden")))
        return;
    if (!*vorhanden) {
        if (messageDlg(QStringLiteral("Lieferanten-Nr. nicht vorhanden ! Neu anlegen ?"), MsgType::Confirmation,
                       mv::vcl::mbYesNo)
            != mv::vcl::mrYes) {
            edLiefNr->setFocus();
            return;
        }
        // The user chose this number himself, and the supplier is made without the default country
        // and language; Neu_Anlegen passes true for them.
        if (!_Ergebnis_Zeigen(dataLieferst->_Lieferant_Anlegen(nr, false), QStringLiteral("TFLieferst._Lieferant_Anlegen")))
            return;
    }
    Laden(QString::number(nr));
}

void TFLieferst::Neu_Anlegen()
{
    if (Geaendert() && !Speichern())
        return;
    if (messageDlg(QStringLiteral("Soll ein neuer Lieferant angelegt werden,\n\rbei dem die Lieferanten-Nr. automatisch "
                                  "vergeben wird ?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes) {
        edLiefNr->setFocus();
        return;
    }
    if (!_dataLieferant)
        return;
    const TErgebnis<int> naechste = _dataLieferant->_GET_LiefNextFreieNummer();
    if (!naechste) {
        // A refusal carries a message meant for the user and appears as a warning; other failures
        // take the general error display.
        if (naechste.art() == TErgebnisBasis::Abgelehnt)
            messageDlg(naechste.Meldung(), MsgType::Warning, mv::vcl::mbAbort);
        else
            _Ergebnis_Zeigen(naechste, QStringLiteral("_GET_LiefNextFreieNummer"));
        return;
    }
    const int nr = *naechste;
    // The test of the number stands first, so with 0 or less no supplier is created.
    if (nr <= 0
        || !_Ergebnis_Zeigen(dataLieferst->_Lieferant_Anlegen(nr, true), QStringLiteral("TFLieferst._Lieferant_Anlegen")))
        return;
    Laden(QString::number(nr));
    if (auto* name = findChild<QWidget*>(QStringLiteral("ed_SUCHNAME")))
        name->setFocus();
}

// Order matters: save, ask, release the record, delete, then refresh. The number is kept in nr
// because LiefNr() gives 0 once qry_Kopf is closed.
void TFLieferst::Lieferant_Loeschen()
{
    const int nr = LiefNr();
    if (nr <= 0)
        return;
    if (Geaendert() && !Speichern())
        return;
    if (messageDlg(QStringLiteral("soll Lieferant gelöscht werden?"), MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    qry_Kopf->close();
    // The window's own transaction is ended before T_dataLieferst deletes, so that its read of the
    // same row is not still open at that moment.
    transaktionFestschreiben(ta_Satz);
    if (!_Hinweis_Zeigen(dataLieferst->_Lieferant_Loeschen(nr), QStringLiteral("TFLieferst.Lieferant_Loeschen"))) {
        // The record was closed for the attempt, so after a refusal or an error it is loaded again
        // and the user sees the supplier as before.
        Laden(QString::number(nr));
        return;
    }
    edLiefNr->clear();
    nachDemLaden();
}

void TFLieferst::Lieferant_Drucken()
{
    const int nr = LiefNr();
    // Pending changes are saved first, so printing starts from the stored record; if saving fails,
    // nothing is printed.
    if (nr <= 0 || (Geaendert() && !Speichern()))
        return;
    if (!_Listendienst_Da(Listendienste().Drucken))
        return;
    Listendienste().Drucken(this,
                            {QStringLiteral("LieferantenAdresse;1"), QStringLiteral("LieferantPostpaketschein;2"),
                             QStringLiteral("LieferantenArtikel;3"), QStringLiteral("LieferantenMaterial;4")},
                            {QString::number(nr)});
}

bool TFLieferst::Internet_Oeffnen()
{
    const QString adresse = LiefNr() > 0 ? qry_Kopf->fieldByName(QStringLiteral("WEBADRESSE")).asString().trimmed()
                                         : QString();
    // Checked here as well, although the button is disabled without an address: the button state
    // dates from the last load, and the field may have been emptied since.
    if (adresse.isEmpty())
        return false;
    if (!T_dataLieferst::_Webadresse_Erlaubt(adresse)) {
        messageDlg(QStringLiteral("Die Internetadresse \"") + adresse
                       + QStringLiteral("\" kann nicht geöffnet werden.\r\nEs sind nur Adressen mit http:// oder "
                                        "https:// zulässig."),
                   MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // Reached only by addresses that passed the check above; the result is what the launcher
    // reports.
    return mv::win::shellLauncher().openUrl(QUrl(adresse));
}

void TFLieferst::Auswahl_Oeffnen()
{
    if (!Formularregister().vorhanden(QStringLiteral("TFLieferantenAuswahl"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFLieferantenAuswahl"));
        return;
    }
    // The selection is created by its class name through the register, so this window needs no
    // header of it. It gets no owner, and a null result is simply not shown.
    if (mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFLieferantenAuswahl"), nullptr))
        f->show();
}

// Name and address always come from the supplier's record, even when a contact's number is
// dialled; only Nummer and Ansprechpartner differ between the callers.
void TFLieferst::Telefon_Waehlen(const QString& Nummer, const QString& Ansprechpartner)
{
    if (LiefNr() <= 0)
        return;
    const auto f = [this](const char* n) { return qry_Kopf->fieldByName(QLatin1String(n)).asString(); };
    _Partner_Anrufen(Nummer, Ansprechpartner, f("NAME"), f("BEZEICHNUNG"), f("PLZ"), f("ORT"));
}
