// The invoice window: head, positions and sums of one invoice, the ways in,
// the record lock and the read-only states, and the commands that hand the
// work to the invoice service.
#include "invoicing/rechnung/frechnung.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/system/datasystem.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/knopfzeile.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/testedb.h"
#include "platform/vcl/screen.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/forms/formdata.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "output/print/druckedipartner.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/edi.h"
#include "core/schnittstellen/lieferscheine.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/vdabelege.h"
#include "core/sperre/datasperre.h"
#include "core/sperre/handles.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/daten/positionswahl.h"
#include "invoicing/daten/satzwerte.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "core/launcher/formuebergabe.h"
#include "partners/daten/datakunde.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

// Shows one invoice at a time and passes changes on to the invoice service. _Rechnung_Laden is the
// common way in: through the base's Laden it reaches Kopf_Laden, which settles m_nr and the lock,
// and Positionen_Lesen, where anzeigen reads the rows and kopfAnzeigen sets labels and commands.
// m_nr is 0 while no invoice is shown, and the commands test it first. A typical command asks the
// user, calls the service, shows its messages and result, and then displays the invoice again from
// the database. While the window fills itself or prints, change notices are held off by flags.
const QString kBereich = QStringLiteral("Rechnung");
// the head row as the window shows it
const QString kKopfAbfrage = QStringLiteral("select rk.*, w.KZ as WAEHRUNG from RECHKOPF rk left join WAEHRUNG w on "
                                            "(w.NUMMER = rk.WAEHRUNGNR) where rk.RECHNR = :NR");

T_dataRechnung* dienst()
{
    return _DataRechnung();
}

// Found by its name in the register. The result is null when there is no such module or it has
// another type, so callers test it; the window then works without record locks.
T_dataSperre* sperrModul()
{
    return qobject_cast<T_dataSperre*>(Formularregister().modul(QStringLiteral("T_dataSperre")));
}

QString parameter(const QString& name, const QString& standard)
{
    return _SystemParameter_Oder_Standard(name, standard).trimmed();
}

// What the window shows for a kind of invoice: its title, the explaining text of the head panel
// and the background colour of the kind label.
struct Artanzeige {
    QString titel, text, farbe;
};

// Chooses by the letter in RECHGUTKZ. "R", an unknown letter and the empty text of a window
// without an invoice all reach the last return and are shown as a plain "Rechnung".
Artanzeige artanzeige(const QString& art)
{
    if (art == QLatin1String("G"))
        return {QStringLiteral("Korrekturrechnung"),
                QStringLiteral("Erfassen und bearbeiten Sie hier Korrekturrechnungen. Neben dem Hinzufügen von Artikeln "
                               "haben Sie die Möglichkeit, ganze Aufträge bzw. Teile davon zu übernehmen."),
                QStringLiteral("#ffff00")};
    if (art == QLatin1String("P"))
        return {QStringLiteral("Proforma-Rechnung"),
                QStringLiteral("Erfassen und bearbeiten Sie hier Proforma-Rechnungen. Neben dem Hinzufügen von Artikeln "
                               "haben Sie die Möglichkeit, ganze Aufträge oder Lieferscheine bzw. Teile davon zu "
                               "übernehmen."),
                QStringLiteral("#c0c0c0")};
    if (art == QLatin1String("V"))
        return {QStringLiteral("Vorlagenrechnung"),
                QStringLiteral("Erfassen und bearbeiten Sie hier Vorlagenrechnungen. Neben dem Hinzufügen von Artikeln "
                               "haben Sie die Möglichkeit, ganze Aufträge bzw. Teile davon zu übernehmen."),
                QStringLiteral("#99b4d1")};
    if (art == QLatin1String("I"))
        return {QStringLiteral("Interne Rechnung"),
                QStringLiteral("Erfassen und bearbeiten Sie hier interne Rechnungen.Wurde die Rechnung automatisch "
                               "erstellt, so ist keine Änderung mehr möglich"),
                QStringLiteral("#c0c0c0")};
    return {QStringLiteral("Rechnung"),
            QStringLiteral("Erfassen und bearbeiten Sie hier Rechnungen. Neben dem Hinzufügen von Artikeln haben Sie "
                           "die Möglichkeit, ganze Aufträge oder Lieferscheine bzw. Teile davon zu übernehmen."),
            QStringLiteral("#e1edf0")};
}

// German notation with two decimals whatever the system's language: 1234.5 becomes "1.234,50".
QString betrag(double v)
{
    return QLocale(QLocale::German).toString(v, 'f', 2);
}

// numbers of a list handed back ("1,2,3" or " in (1,2,3) "); only integers count
QList<int> nummernListe(const QString& text)
{
    // Traced with " in (1,2,3) ": removing the word and the brackets leaves "1,2,3" with blanks
    // around it, which the trimming of each part takes away.
    QString t = text;
    t.remove(QStringLiteral("in"), Qt::CaseInsensitive);
    t.remove(QLatin1Char('('));
    t.remove(QLatin1Char(')'));
    QList<int> out;
    // Empty parts, text and numbers below 1 are passed over without a message: "4,,x,-2,7" gives 4
    // and 7. Order and duplicates stay as they were handed in.
    for (const QString& teil : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = teil.trimmed().toInt(&ok);
        if (ok && n > 0)
            out << n;
    }
    return out;
}

// the RECHPOS numbers of the picked invoice positions
QList<int> positionsNummern(const QList<TRechposGewaehlt>& Gewaehlt)
{
    // Picked rows without a positive number are left out. An empty result tells the callers that
    // there is nothing to do.
    QList<int> positionen;
    for (const TRechposGewaehlt& p : Gewaehlt)
        if (p.Nummer > 0)
            positionen << p.Nummer;
    return positionen;
}

} // namespace

// Serves the messages and the file name of the e-mail dispatch; an unknown kind is called
// "Rechnung" here too.
QString TFRechnung::_Rechnungsart_Text(const QString& Art)
{
    return artanzeige(Art).titel;
}

// Builds the widgets in code and connects them, but reads no invoice. Handlers are lambdas that
// look at m_nr when they run, so the connections made here hold for whichever invoice is loaded
// later.
TFRechnung::TFRechnung(QWidget* owner) : TFBelegfenster(owner)
{
    // Comes first because kopfAnzeigen uses qvFormData_ESB without testing it; the object has to
    // exist before anything is displayed.
    seitenleisteBauen();
    Beleg_Eigener_Kopf(QStringLiteral("TFRechnung"), QStringLiteral("Rechnung"), QStringLiteral("RECHKOPF"),
                       QStringLiteral("RECHNR"));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("TFRechnung"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    // the invoice keeps its number field and steps and writes each change at once
    Nummernleiste_Aus();
    Speicherknoepfe_Aus();

    // Relies on the base having laid the window out in a vertical box; the lock note and the
    // stretch factor below are set on it.
    auto* haupt = static_cast<QVBoxLayout*>(layout());
    lbl_Sperre = new QLabel(this);
    lbl_Sperre->setObjectName(QStringLiteral("lbl_Sperre"));
    lbl_Sperre->hide();
    // The lock note stands outside pnl_Container, straight below the head panel. kopfAnzeigen
    // disables that container when another user holds the invoice, and the note explaining this
    // should not be greyed out with it.
    haupt->insertWidget(haupt->indexOf(ip_Kopf) + 1, lbl_Sperre);

    pnl_Container = new QWidget(this);
    pnl_Container->setObjectName(QStringLiteral("pnl_Container"));
    auto* innen = new QVBoxLayout(pnl_Container);
    innen->setContentsMargins(0, 0, 0, 0);
    auto* zeile = new QHBoxLayout();
    edt_RechNr = new QLineEdit(pnl_Container);
    edt_RechNr->setObjectName(QStringLiteral("edt_RechNr"));
    lbl_Art = new QLabel(pnl_Container);
    lbl_Art->setObjectName(QStringLiteral("lbl_Art"));
    btn_Aktualisieren = fensterbau::knopf(pnl_Container, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Liste = fensterbau::knopf(pnl_Container, "btn_Liste", QStringLiteral("Liste F8"));
    btn_Neu = fensterbau::knopf(pnl_Container, "btn_Neu", QStringLiteral("Neu"));
    btn_Lieferschein = fensterbau::knopf(pnl_Container, "btn_Lieferschein", QStringLiteral("+ Lieferschein"));
    btn_PositionLoeschen = fensterbau::knopf(pnl_Container, "btn_PositionLoeschen", QStringLiteral("Position löschen"));
    btn_Storno = fensterbau::knopf(pnl_Container, "btn_Storno", QStringLiteral("Stornieren"));
    btn_kopieren = fensterbau::knopf(pnl_Container, "btn_kopieren", QStringLiteral("Kopieren"));
    // "Drucken" is the base's output button; it stays in the row of commands,
    // read-only with them while another user holds the invoice
    Ausgabe_Anbieten("btn_Drucken", QStringLiteral("Drucken"));
    // A second name for the base's button, not a new one. It is taken out of the base's row of
    // commands so that it can stand in this window's own row.
    btn_Drucken = btn_Ausgabe;
    Belegaktionen()->Zeile()->removeWidget(btn_Drucken);
    btn_Zahlung = fensterbau::knopf(pnl_Container, "btn_Zahlung", QStringLiteral("Neue Zahlung"));
    btn_ProformaUmwandeln =
        fensterbau::knopf(pnl_Container, "btn_ProformaUmwandeln", QStringLiteral("Proformarechnung in normale Rechung umwandeln"));
    btn_RechnungZurKorrektur = fensterbau::knopf(pnl_Container, "btn_RechnungZurKorrektur",
                                                 QStringLiteral("Rechnung zur Korrektur-\r\nrechnung öffnen"));
    btn_RechnungZurKorrektur->hide();
    zeile->addWidget(lbl_Art);
    zeile->addWidget(edt_RechNr);
    // The order in this list is the order of the buttons on the screen.
    for (QPushButton* b : {btn_Aktualisieren, btn_Liste, btn_Neu, btn_Lieferschein, btn_PositionLoeschen, btn_Storno,
                           btn_kopieren, btn_Drucken, btn_Zahlung, btn_ProformaUmwandeln, btn_RechnungZurKorrektur})
        zeile->addWidget(b);
    innen->addLayout(zeile);
    lbl_Storno = new QLabel(pnl_Container);
    lbl_Storno->setObjectName(QStringLiteral("lbl_Storno"));
    lbl_Storno->hide();
    {
        // lifting the mark is the administrator's, offered on the panel's popup
        auto* menue = new QMenu(lbl_Storno);
        menue->setObjectName(QStringLiteral("pm_Storno"));
        pmi_StornoAufheben = menue->addAction(QStringLiteral("Storno-Vermerk aufheben"), this,
                                              [this] { mv::vcl::guarded([this] { pmi_StornoAufhebenClick(); }); });
        pmi_StornoAufheben->setObjectName(QStringLiteral("pmi_StornoAufheben"));
        connect(menue, &QMenu::aboutToShow, this, [this] {
            // The first call returns the query, the second one runs it. The query may not be set,
            // and then nobody counts as administrator. Asking each time the menu opens lets a
            // change of mode take effect without reloading the invoice.
            const bool admin = Administratormodus_Abfrage() && Administratormodus_Abfrage()();
            pmi_StornoAufheben->setVisible(admin);
            pmi_StornoAufheben->setEnabled(admin);
        });
        // Qt emits customContextMenuRequested only under this policy. The position arrives
        // relative to the label and has to be turned into screen coordinates for the menu.
        lbl_Storno->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(lbl_Storno, &QWidget::customContextMenuRequested, this,
                [this, menue](const QPoint& p) { menue->popup(lbl_Storno->mapToGlobal(p)); });
    }
    lbl_Kunde = new QLabel(pnl_Container);
    lbl_Kunde->setObjectName(QStringLiteral("lbl_Kunde"));
    lbl_Adresse = new QLabel(pnl_Container);
    lbl_Adresse->setObjectName(QStringLiteral("lbl_Adresse"));
    lbl_Summen = new QLabel(pnl_Container);
    lbl_Summen->setObjectName(QStringLiteral("lbl_Summen"));
    lbl_MwstHinweis = new QLabel(QStringLiteral("Achtung: Verschiedene Mehrwertsteuersätze (%)."), pnl_Container);
    lbl_MwstHinweis->setObjectName(QStringLiteral("lbl_MwstHinweis"));
    lbl_MwstHinweis->hide();
    lbl_Zahlung = new QLabel(pnl_Container);
    lbl_Zahlung->setObjectName(QStringLiteral("lbl_Zahlung"));
    // the customer with his address in one row, the sums with the payment
    // in the next: the notes of the lock and the cancellation keep room on a
    // small screen
    innen->addWidget(lbl_Storno);
    auto* kundeZeile = new QHBoxLayout;
    kundeZeile->setSpacing(12);
    kundeZeile->addWidget(lbl_Kunde);
    kundeZeile->addWidget(lbl_Adresse, 1);
    innen->addLayout(kundeZeile);
    auto* summenZeile = new QHBoxLayout;
    summenZeile->setSpacing(12);
    summenZeile->addWidget(lbl_Summen);
    summenZeile->addWidget(lbl_Zahlung);
    summenZeile->addWidget(lbl_MwstHinweis);
    summenZeile->addStretch(1);
    innen->addLayout(summenZeile);
    // The 11 columns must match the headings set below and the list of values in anzeigen, which
    // is filled in by position.
    grd_Positionen = new QTableWidget(0, 11, pnl_Container);
    grd_Positionen->setObjectName(QStringLiteral("grd_Positionen"));
    grd_Positionen->setHorizontalHeaderLabels(
        {QStringLiteral("Pos."), QStringLiteral("Art"), QStringLiteral("Artikel-Nr."), QStringLiteral("Bezeichnung"),
         QStringLiteral("Menge"), QStringLiteral("Einzelpreis"), QStringLiteral("Rabatt %"), QStringLiteral("Gesamt"),
         QStringLiteral("MwSt %"), QStringLiteral("Lieferschein"), QStringLiteral("Auftrag")});
    // The cells are for display: anzeigen rebuilds them from the database, so text typed into them
    // would be lost at the next display.
    grd_Positionen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Positionen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Positionen->horizontalHeader()->setStretchLastSection(true);
    innen->addWidget(grd_Positionen, 1);
    kopfBauen(innen);
    Kopf_Einsetzen(pnl_Container);
    haupt->setStretchFactor(pnl_Container, 1);
    // the positions grid has its place in the head's container
    Positionen_Eigene(grd_Positionen);

    // The number is checked completely before the shown invoice is left. Each rejection runs
    // zurueck, which puts the number of the shown invoice back, so that field and window do not
    // drift apart.
    connect(edt_RechNr, &QLineEdit::returnPressed, this, [this] {
        const QString text = edt_RechNr->text().trimmed();
        const auto zurueck = [this] {
            edt_RechNr->setText(m_nr > 0 ? QString::number(m_nr) : QString());
            edt_RechNr->setFocus();
        };
        if (text.isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine Rechnungsnummer an."), mv::vcl::MsgType::Warning,
                                mv::vcl::mbOK);
            zurueck();
            return;
        }
        bool ok = false;
        // The conversion fails for letters as well as for a number too large for an int, such as
        // 99999999999, and both get the same message.
        const int nr = text.toInt(&ok);
        if (!ok) {
            mv::vcl::messageDlg(QStringLiteral("Die angegebene Rechnungsnummer liegt außerhalb des gültigen Bereichs.\r\n"
                                               "Bitte geben Sie eine gültige Rechnungsnummer ein."),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            zurueck();
            return;
        }
        // Entering the shown number again does nothing; reading it anew is left to
        // "Aktualisieren".
        if (nr == m_nr)
            return;
        const TErgebnis<bool> da = dienst()->_Check_Rechnung_Exist(nr);
        if (!_Ergebnis_Zeigen(da, QStringLiteral("T_dataRechnung._Check_Rechnung_Exist()"))) {
            zurueck();
            return;
        }
        if (!*da) {
            mv::vcl::messageDlg(QStringLiteral("Rechnung ") + text + QStringLiteral(" ist nicht vorhanden."),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            zurueck();
            return;
        }
        _Rechnung_Laden(nr);
    });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] {
        lbl_MwstHinweis->hide();
        // The payments are worked out anew before the reload, so that the head read afterwards
        // already carries the result. Without an invoice this step is skipped and the empty window
        // is shown again.
        if (m_nr > 0)
            _Ergebnis_Zeigen(dienst()->_Rechne_Zahlungen(m_nr), QStringLiteral("_Rechne_Zahlungen"));
        _Rechnung_Laden(m_nr);
    });
    connect(btn_Liste, &QPushButton::clicked, this, [this] { btn_ListeClick(); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { btn_NeuClick(); });
    connect(btn_Lieferschein, &QPushButton::clicked, this, [this] { btn_LieferscheinClick(); });
    connect(btn_PositionLoeschen, &QPushButton::clicked, this, [this] {
        // Without a selected row this is -1. The row is kept in r, so the question and the
        // deletion speak of the same position.
        const int r = grd_Positionen->currentRow();
        if (m_nr <= 0 || r < 0)
            return;
        // This is the position number the user sees. The deletion below uses the record number
        // that anzeigen stored behind the same cell, since the visible number alone does not
        // identify a record.
        const QString pos = grd_Positionen->item(r, 0)->text();
        if (mv::vcl::messageDlg(QStringLiteral("Position ") + pos + QStringLiteral(" wirklich löschen?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return;
        bool hinweis = false;
        _Ergebnis_Zeigen(dienst()->_Position_Loeschen(grd_Positionen->item(r, 0)->data(Qt::UserRole).toInt()),
                         QStringLiteral("TFRechnung._Position_Loeschen()"));
        // Follows the deletion because the totals in the head would otherwise still include the
        // removed position. The call also reports whether the hint about different VAT rates
        // should be shown.
        _Ergebnis_Zeigen(dienst()->_Rechne_Summen(m_nr, &hinweis), QStringLiteral("TFRechnung._Rechne_Summen()"));
        lbl_MwstHinweis->setVisible(hinweis);
        anzeigen();
    });
    connect(btn_Storno, &QPushButton::clicked, this, [this] { btn_StornoClick(); });
    connect(btn_kopieren, &QPushButton::clicked, this, [this] { btn_kopierenClick(); });
    pop_Drucken = new QMenu(this);
    pop_Drucken->setObjectName(QStringLiteral("pop_Drucken"));
    QAction* papier = pop_Drucken->addAction(QStringLiteral("Drucken"));
    papier->setObjectName(QStringLiteral("mi_Drucken"));
    // Goes straight to _Drucken and so passes by the e-mail branch of btn_DruckenClick. This is
    // how a mailed invoice can still be put on paper.
    connect(papier, &QAction::triggered, this, [this] { _Drucken(); });
    // the drop-down beside the button of a mailed invoice
    btn_DruckenMenue = new QToolButton(pnl_Container);
    btn_DruckenMenue->setObjectName(QStringLiteral("btn_DruckenMenue"));
    btn_DruckenMenue->setArrowType(Qt::DownArrow);
    btn_DruckenMenue->setMenu(pop_Drucken);
    btn_DruckenMenue->setPopupMode(QToolButton::InstantPopup);
    btn_DruckenMenue->hide();
    // Placed by the print button's own index, so that the arrow stays beside it when buttons are
    // added before it. It remains hidden until kopfAnzeigen finds an invoice meant for e-mail.
    zeile->insertWidget(zeile->indexOf(btn_Drucken) + 1, btn_DruckenMenue);
    connect(btn_Zahlung, &QPushButton::clicked, this, [this] { btn_ZahlungClick(); });
    connect(btn_ProformaUmwandeln, &QPushButton::clicked, this, [this] {
        // The conversion keeps the invoice number, so the same number is loaded again to show the
        // new kind and the commands that go with it. After a failure the display is left as it is.
        if (m_nr > 0
            && _Ergebnis_Zeigen(dienst()->_Proforma_Umwandeln(m_nr), QStringLiteral("TFRechnung._Proforma_Umwandeln()")))
            _Rechnung_Laden(m_nr);
    });
    // the empty window is shown by the base's set-up (FormCreate), after the
    // rights of the command row were taken
}

TFRechnung::~TFRechnung() = default;

// the price question of a take-over through the dialog (by name); without
// it the order's price stays
static void preisFrageSetzen(QWidget* owner)
{
    // The service puts this question while it takes positions over. The function holds on to the
    // window given as owner, so the callers set it just before their service call and clear it
    // afterwards; the service must not be left with a pointer to a window that has since closed.
    dienst()->PreisAufPosFrage = [owner](int AuftragNr, int AufPos, bool& Merken) {
        const QString klasse = QStringLiteral("TFLSKunde_Rechnung_PreisAufPos");
        if (!Formularregister().vorhanden(klasse))
            return 1;
        mv::vcl::Form* d = Formularregister().erzeugen(klasse, owner);
        if (!d)
            return 1;
        // The dialog's class is not known here, so its method is called by name through Qt's meta
        // object, and the answers come back as properties.
        QMetaObject::invokeMethod(d, "_Setzen", Q_ARG(int, AuftragNr), Q_ARG(int, AufPos));
        d->showModal();
        // Both answers have to be read before free() gives the dialog up.
        const int wahl = d->property("Wahl").toInt();
        Merken = d->property("Merken").toBool();
        d->free();
        return wahl;
    };
}

// Fetches the messages the service collected beside its result and shows them one by one. Where a
// command also shows a result, this comes first, so the user reads the single problems before the
// outcome.
void TFRechnung::mitteilungenZeigen(const QString& Routine)
{
    for (const TErgebnis<>& m : dienst()->_Mitteilungen_Abholen())
        _Ergebnis_Zeigen(m, Routine);
}

// Lets the user pick price articles and adds them to the shown invoice. Picking none leaves the
// invoice untouched. The methods that take over delivery notes call it after they succeeded, when
// the invoice is already on display.
void TFRechnung::_Preisartikel_Uebernehmen()
{
    if (m_nr <= 0)
        return;
    const QList<TPreisartikelZeile> zeilen = _Preisartikel_Waehlen(m_nr);
    if (zeilen.isEmpty())
        return;
    // order and delivery-note links of the row at the grid cursor
    TNeueRechPos kontext;
    const int r = grd_Positionen->currentRow();
    if (r >= 0) {
        // The map was stored by anzeigen behind the first cell. It is read before the service
        // call, while the row still stands in the grid. Without a current row the links keep the
        // defaults of TNeueRechPos.
        const QVariantMap z = grd_Positionen->item(r, 0)->data(Qt::UserRole + 1).toMap();
        kontext.LIEFERSCHEINNR = z.value(QStringLiteral("LIEFERSCHEINNR")).toInt();
        kontext.LIEFERSCHEINPOS = z.value(QStringLiteral("LIEFERSCHEINPOS")).toInt();
    }
    dienst()->_Preisartikel_Uebernehmen(m_nr, zeilen, kontext);
    mitteilungenZeigen(QStringLiteral("TFRechnung._Preisartikel_Uebernehmen()"));
    anzeigen();
}

// The functions set here are called later by the side bar and the filing. They read m_nr and the
// head at that moment, so one object serves each invoice in turn, and a window without an invoice
// answers with 0 and empty texts.
void TFRechnung::seitenleisteBauen()
{
    // what the archive area's side bar and filing ask of the invoice
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_GruppenTyp = gt_Rechnung_Ausgang;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
        d->SetDMS_Gruppen_Nr(m_nr > 0 ? m_kopf.value(QStringLiteral("DMS_GRUPPE_NR")).toInt() : 0);
        d->DMS_Gruppen_Text = m_nr > 0 ? lbl_Art->text() + QStringLiteral(": ") + QString::number(m_nr) : QString();
        d->DokuAblage_IDStr = m_nr > 0 ? QString::number(m_nr) : QString();
    };
    qvFormData_ESB->OnGetIndexDataForDMS = [this](TqvFormData*, QString& worte, QString& bezeichner, QString& namen) {
        // The three texts are cleared before the test of m_nr, so that the caller gets empty
        // values when no invoice is shown and not what they held before.
        worte.clear();
        bezeichner.clear();
        namen.clear();
        if (m_nr <= 0)
            return;
        // the keyword values are handed as names, the names as identifiers
        QString n, w;
        _Ergebnis_Zeigen(dienst()->_DMS_Schlagworte(m_nr, QString(), n, w), QStringLiteral("T_dataRechnung._DMS_Schlagworte()"));
        namen = w;
        bezeichner = n;
    };
    qvFormData_ESB->OnGetIndexDataForScanSnap = [this](TqvFormData*) { _Scan_Indexdaten(); };
}

// Decides which invoice a new window opens with. The base is set up on an empty window first, and
// only then is the key turned into an invoice.
void TFRechnung::FormCreate()
{
    const TFormularSchluessel uebergeben = _Formularschluessel(this);
    const QString schluessel = uebergeben.Schluessel.trimmed();
    const QString schluessel2 = uebergeben.Schluessel_2.trimmed();
    // the base's set-up (rights of the rows, notices) on an empty window;
    // the key decides what it shows
    Beim_Erzeugen_Nicht_Laden();
    TFBelegfenster::FormCreate();
    Laden(QString());
    bool ok = false;
    // The second key wins when both are given: an empty first key with "4712" as the second opens
    // 4712, as btn_kopierenClick does. A key that is not a number leads to 0 and so to the empty
    // window.
    const int nr = (schluessel2.isEmpty() ? schluessel : schluessel2).toInt(&ok);
    _Rechnung_Laden(ok ? nr : 0);
}

// Creates a new invoice of the given kind from a delivery note and shows it. The result is false
// when the arguments are unusable, the creation failed or the new invoice could not be loaded. The
// price articles come last, because they are added to the invoice in m_nr.
bool TFRechnung::_Rechnung_Aus_Lieferschein(int LieferscheinNr, const QString& Art, const QList<int>& Positionen)
{
    const QString art = Art.trimmed();
    if (LieferscheinNr <= 0 || art.isEmpty())
        return false;
    // head and positions written together
    preisFrageSetzen(this);
    // Starts as cancelled, so that the variable has a defined result outside the inner block. The
    // block ends the wait cursor before messages are shown.
    TErgebnis<int> nr = TErgebnis<>::Abgebrochen();
    {
        mv::vcl::WaitCursor warten;
        nr = dienst()->_Rechnung_Neu_Aus_Lieferschein(art, LieferscheinNr, Positionen);
    }
    mitteilungenZeigen(QStringLiteral("TFRechnung._Lieferscheinholen"));
    dienst()->PreisAufPosFrage = nullptr;
    // The number is read from nr only after the result proved good; the order of the two
    // conditions matters.
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("TFRechnung._Lieferscheinholen")) || !_Rechnung_Laden(*nr))
        return false;
    _Preisartikel_Uebernehmen();
    return true;
}

// The lock is given back first, while m_nr still names the invoice and the window's handle, which
// is part of the lock, can still be asked for.
void TFRechnung::doDestroy()
{
    sperreLoesen();
    TFBelegfenster::doDestroy();
}

// When the creation fails, the invoice shown so far stays on display with its lock.
bool TFRechnung::_Rechnung_Neu(const QString& Art)
{
    const TErgebnis<int> nr = dienst()->_Rechnung_Neu(Art);
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("TFRechnung._Rechnung_Neu()")))
        return false;
    return _Rechnung_Laden(*nr);
}

// Loads an invoice by its number, or empties the window for 0 and below. The result says whether
// an invoice is now shown, so a number that does not exist gives false.
bool TFRechnung::_Rechnung_Laden(int RechNr)
{
    // Has to run before Laden, because Laden may set m_nr to another invoice.
    zahlungenBuchen();
    Laden(RechNr > 0 ? QString::number(RechNr) : QString());
    return m_nr > 0;
}

// Settles which invoice the window stands for. An existing number ends up in m_nr; an unknown one
// or a failed check leaves 0, and the window is then shown empty. Reloading the same number keeps
// the lock already held.
bool TFRechnung::Kopf_Laden(const QString& Schluessel)
{
    const int RechNr = Schluessel.toInt();
    // Must come before m_nr is changed, because sperreLoesen takes the number of the lock from it.
    if (RechNr != m_nr)
        sperreLoesen();
    m_nr = 0;
    if (RechNr > 0) {
        const TErgebnis<bool> da = dienst()->_Check_Rechnung_Exist(RechNr);
        if (_Ergebnis_Zeigen(da, QStringLiteral("T_dataRechnung._Check_Rechnung_Exist()")) && *da)
            m_nr = RechNr;
    }
    // an invoice sent by e-mail links its dispatch orders through its own dispatch id
    if (m_nr > 0)
        _Ergebnis_Zeigen(dienst()->_MailVersand_ID_Vergeben(m_nr),
                         QStringLiteral("T_dataRechnung._MailVersand_ID_Vergeben()"));
    // The lock is asked for once per invoice: a reload finds one of the two flags set and skips
    // this. A lock held by another user is therefore noted until a different invoice is loaded.
    if (m_nr > 0 && !m_sperreGesetzt && !m_fremdGesperrt)
        sperreSetzen();
    // head and positions are shown together (Positionen_Lesen)
    return true;
}

void TFRechnung::Positionen_Lesen()
{
    anzeigen();
}

// Gathers change notices and follows them once the running code is done. Several notices in a row
// leave only the latest in m_gemeldet; the first timer takes it out, and the timers after it find
// nothing, so the invoice is not read again for each of them.
void TFRechnung::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // not while payments are being edited; the window's own steps show the
    // invoice themselves (anzeigen drops what was noted meanwhile)
    if (m_zahlungAendern || m_fuellen || m_drucken)
        return;
    m_gemeldet = Aenderung;
    // The wait of 0 ms lets the current event finish first. With the window as context the timer
    // does not fire after the window is destroyed. Payments are tested a second time because their
    // editing may have begun in between.
    QTimer::singleShot(0, this, [this] {
        if (const std::optional<TAenderung> a = std::exchange(m_gemeldet, std::nullopt); a && !m_zahlungAendern)
            TFBelegfenster::Aenderung_Gemeldet(*a);
    });
}

// Asks for the record lock and notes the answer in two flags: m_sperreGesetzt for an own lock and
// m_fremdGesperrt for another user's. When there is no lock module or the request fails, both stay
// false and the invoice can be edited without a lock.
void TFRechnung::sperreSetzen()
{
    m_fremdGesperrt = false;
    lbl_Sperre->hide();
    T_dataSperre* s = sperrModul();
    if (!s || m_nr <= 0)
        return;
    bool gesperrt = false;
    QString bereich, anwender;
    int satz = -1;
    QDateTime seit;
    const TErgebnis<> antwort = s->_Sperre_Setzen(kBereich, m_nr, Aktueller_Anmeldename, _Application_Handle(),
                                                  _Form_Handle(this), gesperrt, bereich, satz, anwender, seit);
    if (!_Ergebnis_Zeigen(antwort, QStringLiteral("TFRechnung.sperreSetzen")))
        return;
    const QString zeit = seit.toString(QStringLiteral("dd.MM.yyyy hh:mm")) + QStringLiteral(" Uhr");
    // A lock under the user's own login name does not count as foreign, for example one from a
    // second window. Upper and lower case are ignored, so "ADMIN" and "admin" are the same user.
    if (gesperrt && anwender.compare(Aktueller_Anmeldename, Qt::CaseInsensitive) != 0) {
        m_fremdGesperrt = true;
        lbl_Sperre->setText(QString()); // set with the kind text in anzeigen()
        // Name and time are kept as properties of the label, because the sentence also needs the
        // title of the kind, which is known only after the head has been read. kopfAnzeigen puts
        // the text together.
        lbl_Sperre->setProperty("Anwender", anwender);
        lbl_Sperre->setProperty("Seit", zeit);
        return;
    }
    m_sperreGesetzt = true;
    lbl_Sperre->setProperty("Anwender", QString());
    lbl_Sperre->setProperty("Seit", zeit);
}

// Gives back the window's own lock. Another user's lock is merely forgotten here and not deleted.
// Calling it again does no harm, since it stops as soon as no own lock is noted.
void TFRechnung::sperreLoesen()
{
    const int nr = m_nr;
    m_fremdGesperrt = false;
    if (!m_sperreGesetzt)
        return;
    // Cleared before the deletion, so a failed deletion is reported once and not tried again for
    // this lock.
    m_sperreGesetzt = false;
    if (T_dataSperre* s = sperrModul()) {
        bool geloescht = false;
        _Ergebnis_Zeigen(
            s->_Sperre_Loeschen(kBereich, nr, Aktueller_Anmeldename, _Application_Handle(), _Form_Handle(this), geloescht),
            QStringLiteral("TFRechnung.sperreLoesen"));
    }
}

// Reads the shown invoice afresh and rebuilds grid and head. What belonged to the previous display
// is cleared first, so nothing of it survives when the reading fails.
void TFRechnung::anzeigen()
{
    m_gemeldet.reset();
    // The earlier state is kept and put back at the end, so that a call from within another
    // filling step does not end that step's protection. While the flag is set, Aenderung_Gemeldet
    // ignores notices.
    const bool warFuellen = m_fuellen;
    m_fuellen = true;
    grd_Positionen->setRowCount(0);
    m_gezeigtePositionen.clear();
    m_art.clear();
    m_storno = false;
    m_exportiert = false;
    QVariantMap k;
    if (m_nr > 0 && _dataGlobal) {
        try {
            // One transaction serves both the head and the positions, and it is committed after
            // both queries have been closed.
            mv::db::Transaction ta;
            ta.setParams(rcParameter());
            TransaktionsWaechter w(gebunden(&ta));
            auto q = abfrage(&ta, kKopfAbfrage,
                             {{QStringLiteral("NR"), m_nr}});
            q->open();
            k = rechnung_intern::satzWerte(*q);
            q->close();
            // NUMMER as the last sort key settles the order of positions that share the same
            // position number. nachDruckAnzeigen compares row by row and depends on the same
            // order.
            auto p = abfrage(&ta,
                             QStringLiteral("select NUMMER, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, EPREIS, "
                                            "RABATT, GPREIS, MWSTPROZ, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, AUFPOS, "
                                            "ARTIKELBEZ_FREMDSPRACHE, MWSTNR, MEHNR, PREISMENGE, SKONTOFAEHIG, BEMERKUNG from RECHPOS "
                                            "where RECHNR = :NR "
                                            "order by RECHNR, RECHPOS, NUMMER"),
                             {{QStringLiteral("NR"), m_nr}});
            p->open();
            for (; !p->eof(); p->next()) {
                const int r = grd_Positionen->rowCount();
                grd_Positionen->insertRow(r);
                const auto f = [&](const char* n) { return p->fieldByName(QLatin1String(n)); };
                // The values stand in the order of the grid's headings; a column added there needs
                // its value at the same place here. The article text is cut to 80 characters for
                // the display.
                const QStringList werte{f("RECHPOS").asString(),
                                        f("PREISART").asString(),
                                        f("ARTIKELNR").asString(),
                                        (m_fremdsprache ? f("ARTIKELBEZ_FREMDSPRACHE") : f("ARTIKELBEZ"))
                                            .asString()
                                            .left(80),
                                        QLocale(QLocale::German).toString(f("RMENGE").asDouble()),
                                        betrag(f("EPREIS").asDouble()),
                                        QLocale(QLocale::German).toString(f("RABATT").asDouble()),
                                        betrag(f("GPREIS").asDouble()),
                                        QLocale(QLocale::German).toString(f("MWSTPROZ").asDouble()),
                                        f("LIEFERSCHEINNR").asString(),
                                        f("AUFTRAGNR").asString()};
                for (int c = 0; c < werte.size(); ++c)
                    grd_Positionen->setItem(r, c, new QTableWidgetItem(werte[c]));
                // The record number behind the first cell is what the deletion of a position works
                // with.
                grd_Positionen->item(r, 0)->setData(Qt::UserRole, f("NUMMER").asInteger());
                // Number and total of each shown row are remembered, so that nachDruckAnzeigen can
                // tell after a print whether the grid is still up to date.
                m_gezeigtePositionen.append({f("NUMMER").asInteger(), f("GPREIS").asDouble()});
                // the links of the row, for articles added to it
                grd_Positionen->item(r, 0)->setData(
                    Qt::UserRole + 1,
                    QVariantMap{{QStringLiteral("AUFTRAGNR"), f("AUFTRAGNR").asInteger()},
                                {QStringLiteral("AUFPOS"), f("AUFPOS").asInteger()},
                                {QStringLiteral("LIEFERSCHEINNR"), f("LIEFERSCHEINNR").asInteger()},
                                {QStringLiteral("LIEFERSCHEINPOS"), f("LIEFERSCHEINPOS").asInteger()}});
                QVariantMap zusatz;
                // Values without a column of their own above. They are handed on as they come from
                // the database, not as formatted text.
                for (const char* n : {"MWSTNR", "MEHNR", "PREISMENGE", "SKONTOFAEHIG", "BEMERKUNG"})
                    zusatz.insert(QLatin1String(n), f(n).value());
                rasterZeileFuellen(r, zusatz);
            }
            p->close();
            w.festschreiben();
        } catch (const std::exception& e) {
            // The failure is reported, and the display goes on below with whatever had been read
            // by then.
            _Fehlermeldung(QStringLiteral("TFRechnung._Rechnung_Holen()"),
                                        QStringLiteral("Problem beim Öffnen der Rechnung."), fehlerText(e), &e);
        }
    }
    // Stands outside the reading, so that the empty window is displayed by the same method, with
    // an empty map.
    kopfAnzeigen(k);
    m_fuellen = warFuellen;
}

// Turns the head row into labels, lock note and enabled commands, and sets the state that other
// commands test. It reads nothing from the database itself, so that nachDruckAnzeigen can use it
// without rebuilding the positions.
void TFRechnung::kopfAnzeigen(const QVariantMap& k)
{
    // A key missing from the map gives an empty text. An empty map therefore means no kind, not
    // cancelled and not exported.
    m_art = k.value(QStringLiteral("RECHGUTKZ")).toString();
    m_storno = k.value(QStringLiteral("STORNO")).toString() == QLatin1String("J");
    m_exportiert = k.value(QStringLiteral("EXPORTIERT")).toString() == QLatin1String("J");
    const Artanzeige a = artanzeige(m_art);
    // set only when they change: each setting repaints the panel, a style
    // sheet also the label's surroundings, after every print
    if (ip_Kopf->Title() != a.titel)
        ip_Kopf->SetTitle(a.titel);
    if (ip_Kopf->Caption() != a.text)
        ip_Kopf->SetCaption(a.text);
    // Set before the side bar is refreshed, because the function behind the side bar builds its
    // text from this label, such as "Rechnung: 4711".
    lbl_Art->setText(a.titel);
    const QString artStil = QStringLiteral("background-color: %1; color: navy;").arg(a.farbe);
    if (lbl_Art->styleSheet() != artStil)
        lbl_Art->setStyleSheet(artStil);
    setCaption(m_nr > 0 ? a.titel + QStringLiteral(" - ") + QString::number(m_nr) : a.titel);
    // the side bar of the archive area (on the companion) follows the invoice
    qvFormData_ESB->ESB_Aktualisieren(1);
    edt_RechNr->setText(m_nr > 0 ? QString::number(m_nr) : QString());
    lbl_Kunde->setText(m_nr > 0 ? QStringLiteral("Kunde ") + k.value(QStringLiteral("KUNDENNR")).toString()
                                      + QStringLiteral("  ") + k.value(QStringLiteral("NAME")).toString()
                                : QString());
    lbl_Adresse->setText(QStringList{k.value(QStringLiteral("BEZEICHNUNG")).toString(),
                                     k.value(QStringLiteral("STRASSE")).toString(),
                                     k.value(QStringLiteral("PLZ_ORT")).toString()}
                             .join(QStringLiteral(", ")));
    const QString w = k.value(QStringLiteral("WAEHRUNG")).toString();
    // The currency is added only when the head names one: "Netto 100,00  MwSt 19,00  Gesamt 119,00
    // EUR".
    lbl_Summen->setText(m_nr > 0 ? QStringLiteral("Netto ") + betrag(k.value(QStringLiteral("NETTOSUMME")).toDouble())
                                       + QStringLiteral("  MwSt ") + betrag(k.value(QStringLiteral("MWST")).toDouble())
                                       + QStringLiteral("  Gesamt ") + betrag(k.value(QStringLiteral("GESAMT")).toDouble())
                                       + (w.isEmpty() ? QString() : QStringLiteral(" ") + w)
                                 : QString());
    lbl_Zahlung->setText(m_nr > 0 ? QStringLiteral("Bezahlt ") + betrag(k.value(QStringLiteral("ZAHLUNG")).toDouble())
                                        + (k.value(QStringLiteral("ERLEDIGT")).toString() == QLatin1String("J")
                                               ? QStringLiteral("  (Rechnung ist bezahlt)")
                                               : QString())
                                  : QString());
    if (m_storno) {
        lbl_Storno->setText(a.titel + QStringLiteral(" ist storniert\r\nStorniert am ")
                            + k.value(QStringLiteral("STORNO_DATUM")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                            + QStringLiteral("\r\nvon Anwender ") + k.value(QStringLiteral("STORNO_ANWENDER")).toString()
                            + QStringLiteral("."));
        lbl_Storno->show();
    } else {
        lbl_Storno->hide();
    }

    // the lock: another user's makes everything read-only
    if (m_nr > 0 && m_fremdGesperrt) {
        // Puts the sentence together from the name and time that sperreSetzen left in the label's
        // properties.
        lbl_Sperre->setText(a.titel + QStringLiteral(" ") + QString::number(m_nr) + QStringLiteral(" ist seit ")
                            + lbl_Sperre->property("Seit").toString() + QStringLiteral(" von Anwender ")
                            + lbl_Sperre->property("Anwender").toString()
                            + QStringLiteral(" gesperrt. Bearbeitung nicht möglich."));
        lbl_Sperre->setStyleSheet(QStringLiteral("background-color: rgb(255, 128, 128);"));
        lbl_Sperre->show();
    } else if (m_nr > 0 && m_sperreGesetzt) {
        lbl_Sperre->setText(a.titel + QStringLiteral(" ") + QString::number(m_nr) + QStringLiteral(" ist seit ")
                            + lbl_Sperre->property("Seit").toString() + QStringLiteral(" von Ihnen gesperrt."));
        lbl_Sperre->setStyleSheet(QString());
        lbl_Sperre->show();
    } else {
        lbl_Sperre->hide();
    }
    // Disabling the container blocks everything inside it at once. The single states set below are
    // still kept by the widgets, but they have no effect as long as the container is disabled.
    pnl_Container->setEnabled(!(m_nr > 0 && m_fremdGesperrt));
    const bool da = m_nr > 0;
    // A cancelled or exported invoice can no longer have its positions changed. Cancelling,
    // copying and printing have conditions of their own below.
    const bool bearbeitbar = da && !m_storno && !m_exportiert;
    // Delivery notes go into normal and proforma invoices only, while positions to correct, two
    // lines on, go into correction invoices only.
    btn_Lieferschein->setEnabled(bearbeitbar && (m_art == QLatin1String("R") || m_art == QLatin1String("P")));
    btn_PositionLoeschen->setEnabled(bearbeitbar);
    pmi_KorrekturPosEinfuegen->setEnabled(bearbeitbar && m_art == QLatin1String("G"));
    // An exported invoice may still be cancelled; btn_StornoClick then adds a warning to its
    // question.
    btn_Storno->setEnabled(da && !m_storno);
    btn_kopieren->setEnabled(da && !m_storno);
    // Internal invoices cannot be printed. A template keeps the button, and btn_DruckenClick
    // explains why it is not printed.
    Belegaktionen()->Freigeben(btn_Drucken, da && m_art != QLatin1String("I"));
    btn_Zahlung->setEnabled(da && !m_storno && (m_art == QLatin1String("R") || m_art == QLatin1String("G")));
    btn_ProformaUmwandeln->setVisible(m_art == QLatin1String("P"));
    // The second argument tells whether the grid holds positions. It is read from the grid, so the
    // grid must already be filled or still be valid at this point.
    kopfFuellen(k, grd_Positionen->rowCount() > 0);
    // mailed invoices: "E-Mail" with "Drucken" on paper in its menu
    const bool mail = k.value(QStringLiteral("RECHNUNG_EMAIL")).toString() == QLatin1String("J");
    btn_Drucken->setText(mail ? QStringLiteral("E-Mail") : QStringLiteral("Drucken"));
    btn_Drucken->setToolTip(mail ? QStringLiteral("Beleg als E-Mail-Versandauftrag speichern")
                                 : QStringLiteral("Beleg drucken"));
    btn_DruckenMenue->setVisible(mail);
}

// Opens the selection of delivery notes and takes over what was marked. Whole notes and single
// positions arrive in two separate texts, and both may be filled, in which case two take-overs run
// one after the other.
void TFRechnung::btn_LieferscheinClick()
{
    if (m_nr <= 0)
        return;
    mv::vcl::Form* liste = Schnittstelle<ILieferscheine>().Lieferscheinauswahl_Mehrfach(this);
    if (!liste)
        return;
    // the list hands back the marked notes as its number and the marked
    // positions as its name
    const TAuswahl a = _Auswahl_Modal(liste);
    // For example "12,15" as the number and an empty name takes over notes 12 and 15 whole and no
    // single positions.
    const QList<int> scheine = nummernListe(a.Nummer);
    const QList<int> positionen = nummernListe(a.Name);
    if (!scheine.isEmpty())
        _Lieferscheinholen(scheine, false, false);
    if (!positionen.isEmpty())
        _Lieferscheinholen(positionen, true, false);
}

// With NachPositionen the numbers are positions of delivery notes, otherwise they are the notes
// themselves. The result is false without an invoice, without numbers or when the service fails.
bool TFRechnung::_Lieferscheinholen(const QList<int>& Nummern, bool NachPositionen, bool OhneAdressPruefung)
{
    if (m_nr <= 0 || Nummern.isEmpty())
        return false;
    TErgebnis<> r = TErgebnis<>::Abgebrochen();
    preisFrageSetzen(this);
    {
        mv::vcl::WaitCursor warten;
        r = dienst()->_Lieferscheinholen(m_nr, Nummern, NachPositionen, OhneAdressPruefung);
    }
    mitteilungenZeigen(QStringLiteral("TFRechnung._Lieferscheinholen"));
    dienst()->PreisAufPosFrage = nullptr;
    const bool ok = _Ergebnis_Zeigen(r, QStringLiteral("TFRechnung._Lieferscheinholen"));
    // Runs after a failure too, so that the window shows what the database holds. The price
    // articles that follow use the row at the grid's cursor and are offered only after a success.
    anzeigen();
    if (ok)
        _Preisartikel_Uebernehmen();
    return ok;
}

// Lets the user choose the kind of new invoice. The dialog answers with a short code, and each
// code leads to one way of creating it; an empty answer means nothing was chosen.
void TFRechnung::btn_NeuClick()
{
    const QString klasse = QStringLiteral("TFRechTyp");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    mv::vcl::Form* dialog = Formularregister().erzeugen(klasse, this);
    if (!dialog)
        return;
    // the options that need the shown invoice only where they apply
    const auto zeigen = [dialog](const char* panel, bool sichtbar) {
        if (QWidget* w = dialog->findChild<QWidget*>(QLatin1String(panel)))
            w->setVisible(sichtbar);
    };
    // A correction needs a normal invoice that is not cancelled. The two panels after it turn a
    // proforma invoice or a template into a normal one, so they need an invoice of that kind on
    // display.
    zeigen("panGutschrift", m_nr > 0 && m_art == QLatin1String("R") && !m_storno);
    zeigen("panNormalAusProforma", m_nr > 0 && m_art == QLatin1String("P"));
    zeigen("panRechnungAusVorlage", m_nr > 0 && m_art == QLatin1String("V"));
    const QString wahl = _Auswahl_Modal(dialog).Nummer.trimmed();
    if (wahl.isEmpty())
        return;
    if (wahl == QLatin1String("R") || wahl == QLatin1String("P") || wahl == QLatin1String("I")
        || wahl == QLatin1String("V")) {
        _Rechnung_Neu(wahl);
    } else if (wahl == QLatin1String("GA")) {
        _GutschriftAllgemein_Neu();
    } else if (wahl == QLatin1String("G") && m_nr > 0) {
        _Korrekturrechnung_Neu();
    } else if (wahl == QLatin1String("P->R") && m_nr > 0) {
        // The proforma invoice itself is converted, so its own number is loaded again. The
        // template in the next branch stays as it is and a copy with a new number is shown.
        _Ergebnis_Zeigen(dienst()->_Proforma_Umwandeln(m_nr), QStringLiteral("TFRechnung._Proforma_Umwandeln()"));
        _Rechnung_Laden(m_nr);
    } else if (wahl == QLatin1String("V->R") && m_nr > 0) {
        // The true marks the copy as one made from a template to become an invoice;
        // btn_kopierenClick passes false for a plain copy.
        const TErgebnis<int> neu = dienst()->_Rechnung_Kopieren(m_nr, true);
        if (_Ergebnis_Zeigen(neu, QStringLiteral("TFRechnung.btn_kopierenClick()")))
            _Rechnung_Laden(*neu);
    }
}

void TFRechnung::_GutschriftAllgemein_Neu()
{
    if (mv::vcl::messageDlg(QStringLiteral("Soll eine allgemeine Korrekturrechnung erstellt werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // a correction invoice without reference and without positions
    _Rechnung_Neu(QStringLiteral("G"));
}

// Creates a correction invoice for positions of the shown one and then switches to it. A
// correction invoice cannot itself be the starting point.
void TFRechnung::_Korrekturrechnung_Neu()
{
    if (m_nr <= 0 || m_art == QLatin1String("G"))
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie für die Rechnung ") + QString::number(m_nr)
                                + QStringLiteral(" eine Korrekturrechnung anlegen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // the positions to correct come from the invoice-position picker
    const QList<int> positionen = positionsNummern(_Rechnungspositionen_Waehlen(m_nr));
    // Nothing has been written so far, so picking no position ends the command without leaving an
    // empty correction invoice behind.
    if (positionen.isEmpty())
        return;
    TErgebnis<int> neu = TErgebnis<>::Abgebrochen();
    {
        mv::vcl::WaitCursor warten;
        // Takes the shown invoice as the one to correct and returns the number of the new one,
        // which is loaded only after a success.
        neu = dienst()->_Korrekturrechnung_Neu(m_nr, positionen);
    }
    mitteilungenZeigen(QStringLiteral("TFRechnung._Korrekturpositionen_Einfuegen()"));
    if (_Ergebnis_Zeigen(neu, QStringLiteral("TFRechnung._Korrekturrechnung_Neu()")))
        _Rechnung_Laden(*neu);
}

// Adds positions of other invoices to the shown correction invoice. The conditions are tested
// again here although the menu entry is disabled too, because the entry's state does not take
// another user's lock into account.
void TFRechnung::pmi_KorrekturPosEinfuegenClick()
{
    if (m_nr <= 0 || m_art != QLatin1String("G") || m_storno || m_exportiert || m_fremdGesperrt)
        return;
    // the picker offers the positions of every invoice
    const QList<int> positionen = positionsNummern(_Rechnungspositionen_Waehlen(-1));
    // Closing the picker without a choice ends here, before the service is called.
    if (positionen.isEmpty())
        return;
    TErgebnis<int> eingefuegt = TErgebnis<>::Abgebrochen();
    {
        mv::vcl::WaitCursor warten;
        eingefuegt = dienst()->_Korrekturpositionen_Einfuegen(m_nr, positionen);
    }
    // the rows that could not be written, then why none could be taken
    mitteilungenZeigen(QStringLiteral("TFRechnung._Korrekturpositionen_Einfuegen()"));
    _Ergebnis_Zeigen(eingefuegt, QStringLiteral("TFRechnung._Korrekturpositionen_Einfuegen()"));
    // Reloads after a failure as well, so the rows that were written appear and the totals match
    // them.
    _Rechnung_Laden(m_nr);
}

// Gathers everything the cancellation needs before it writes anything: permission by parameter,
// the user's consent, the handling of delivery notes and the reason. Each way out before the
// service call therefore leaves the invoice unchanged.
void TFRechnung::btn_StornoClick()
{
    if (m_nr <= 0 || m_storno || m_fremdGesperrt)
        return;
    // Without the parameter, cancelling is allowed. Any value other than "J" or "j" switches it
    // off.
    if (parameter(QStringLiteral("Rechnung_Storno_Aktiv"), QStringLiteral("J")).toUpper() != QLatin1String("J")) {
        mv::vcl::messageDlg(QStringLiteral("Das Stornieren von Rechnungen ist auf Grund\r\nvon Beschränkungen nicht "
                                           "verfügbar."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QString art = m_art == QLatin1String("G") ? QStringLiteral("Korrekturrechnung") : QStringLiteral("Rechnung");
    const QString nr = QString::number(m_nr);
    bool gedruckt = false;
    if (_dataGlobal) {
        // The count is 1 when the invoice has a print date or was exported, and 0 otherwise. When
        // it cannot be read the command stops, since the warning in the question could then be
        // missing.
        const TErgebnis<QVariant> anzahl = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select count(*) from RECHKOPF where RECHNR = :NR and "
                           "(DRUCKDATUM is not null or EXPORTIERT = 'J')"),
            0, {{QStringLiteral("NR"), m_nr}});
        if (!_Ergebnis_Zeigen(anzahl))
            return;
        gedruckt = anzahl->toInt() > 0;
    }
    QString frage = art + QStringLiteral(" ") + nr + QStringLiteral(" stornieren:\r\n\r\n");
    if (gedruckt)
        frage += QStringLiteral("Achtung: ") + art + QStringLiteral(" ") + nr
                 + QStringLiteral(" ist bereits gedruckt und/oder exportiert!\r\n\r\n");
    frage += QStringLiteral("Es werden alle Positionen wertneutral gestellt und ein Storno-\r\nKennzeichen unter Angabe "
                            "von Anwender und Zeitstempel gesetzt.\r\nEine stornierte ")
             + art + QStringLiteral(" kann nicht zurückgenommen werden.\r\n\r\nMöchten Sie den Vorgang fortsetzen?");
    if (mv::vcl::messageDlg(frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    bool ok = false;
    // The mode decides about the delivery-note positions charged with this invoice: 1 resets them
    // without asking, 2 asks the user, and any other number leaves them alone. Without the
    // parameter it is 1.
    const int modus =
        parameter(QStringLiteral("Rechnung_Storno_AutoReset_LiefPosBerechnet_Bestaetigung"), QStringLiteral("1")).toInt(&ok);
    // A value that is no number stops the command before anything is cancelled; it is not replaced
    // by the default.
    if (!ok) {
        mv::vcl::messageDlg(QStringLiteral("Der Parameter \"Rechnung_Storno_AutoReset_LiefPosBerechnet_Bestaetigung\" "
                                           "ist keine gültige Zahl."),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    bool zuruecksetzen = modus == 1;
    if (modus == 2)
        zuruecksetzen = mv::vcl::messageDlg(QStringLiteral("Sollen im Anschluss an den Storno-Vorgang alle mit dieser "
                                                           "Rechnung bereits\r\nberechneten Lieferscheinpositionen auf "
                                                           "'nicht berechnet' gesetzt werden?"),
                                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                        == mv::vcl::mrYes;
    // the reason: the cancel dialog when it is there, else asked here
    QString grund;
    const QString klasse = QStringLiteral("TFRechnung_StornoDialog");
    if (Formularregister().vorhanden(klasse)) {
        mv::vcl::Form* dialog = Formularregister().erzeugen(klasse, this);
        // Number and kind go to the dialog by method name, and its answers come back as properties
        // that are read before the dialog is freed.
        QMetaObject::invokeMethod(dialog, "_Setzen", Q_ARG(int, m_nr), Q_ARG(QString, m_art));
        dialog->showModal();
        const bool abgebrochen = dialog->property("Abgebrochen").toBool();
        grund = dialog->property("Grund").toString();
        dialog->free();
        if (abgebrochen) {
            mv::vcl::messageDlg(QStringLiteral("Der Storno-Vorgang wurde abgebrochen."), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
            return;
        }
    } else {
        QString text;
        // False means the user cancelled the input. A confirmed input is passed on as the reason,
        // even when it is empty.
        if (!mv::vcl::inputQuery(QStringLiteral("Stornieren"), QStringLiteral("Grund des Stornos"), text)) {
            mv::vcl::messageDlg(QStringLiteral("Der Storno-Vorgang wurde abgebrochen."), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
            return;
        }
        grund = text;
    }
    TErgebnis<> r = TErgebnis<>::Abgebrochen();
    {
        mv::vcl::WaitCursor warten;
        r = dienst()->_Rechnung_Stornieren(m_nr, grund, zuruecksetzen);
    }
    _Ergebnis_Zeigen(r, QStringLiteral("TFRechnung.btn_StornoClick()"));
    // The reload follows success and failure alike, and the cancellation note and the commands
    // then go by what is stored.
    _Rechnung_Laden(m_nr);
}

// Removes the cancellation mark again. The administrator mode is asked once more here, because the
// menu entry was checked only when the menu opened and this method can also be reached by other
// calls.
void TFRechnung::pmi_StornoAufhebenClick()
{
    if (m_nr <= 0 || !m_storno || !Administratormodus_Abfrage() || !Administratormodus_Abfrage()())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Achtung:\r\n\r\nDas Aufheben des Storno-Vermerks ist grundätzlich\r\nnicht "
                                           "zulässig und sollte nur im Ausnahmefall erfolgen.\r\n\r\nMöchten Sie den "
                                           "Storno-Vermerk wirklich aufheben?"),
                            mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    const bool ok =
        _Ergebnis_Zeigen(dienst()->_Storno_Aufheben(m_nr), QStringLiteral("TFRechnung.pmi_StornoAufhebenClick()"));
    // The invoice is shown anew before the success message, so the mark has already gone from the
    // window while the message stands in front of it.
    _Rechnung_Laden(m_nr);
    if (ok)
        mv::vcl::messageDlg(QStringLiteral("Der Storno-Vermerk für Rechnung ") + QString::number(m_nr)
                                + QStringLiteral(" wurde aufgehoben.\r\n\r\nBitte prüfen Sie den Berechnet-Status der "
                                                 "verbundenen\r\nAufträge und/oder Lieferscheine."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// Copies the shown invoice and opens the copy in a window of its own, while this window keeps its
// invoice. For a template the question is left out.
void TFRechnung::btn_kopierenClick()
{
    if (m_nr <= 0)
        return;
    if (m_art != QLatin1String("V")
        && mv::vcl::messageDlg(QStringLiteral("Möchten Sie die Rechnung ") + QString::number(m_nr)
                                   + QStringLiteral(" kopieren?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    const TErgebnis<int> neu = dienst()->_Rechnung_Kopieren(m_nr, false);
    if (!_Ergebnis_Zeigen(neu, QStringLiteral("TFRechnung.btn_kopierenClick()")))
        return;
    // The new number travels as the second key, which FormCreate prefers. Without an owner the new
    // window does not depend on this one and stays open when it closes.
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFRechnung"), nullptr,
                                                   TFormularSchluessel(QString(), QString::number(*neu)));
    if (f)
        f->show();
}

// Decides between refusal, e-mail and paper. The template is turned away first, so it is not sent
// by e-mail either, even if the head asks for that.
void TFRechnung::btn_DruckenClick()
{
    if (m_nr <= 0)
        return;
    if (m_art == QLatin1String("V")) {
        mv::vcl::messageDlg(QStringLiteral("Vorlagenrechnungen können nicht gedruckt und nicht per E-Mail versandt werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // an invoice to be mailed becomes a dispatch order instead of a print
    if (m_kopf.value(QStringLiteral("RECHNUNG_EMAIL")).toString() == QLatin1String("J")) {
        _EMail_Versenden();
        return;
    }
    _Drucken();
}

// Prepares a dispatch order instead of printing. The conditions are checked from the cheapest on:
// the option in the head, the recipient's address, the dialog's presence, the due date and the
// archive number. Only then does the dialog open, and the invoice receives its date only if the
// order was saved.
void TFRechnung::_EMail_Versenden()
{
    const QString art = _Rechnungsart_Text(m_art);
    if (m_kopf.value(QStringLiteral("RECHNUNG_EMAIL")).toString() != QLatin1String("J")) {
        mv::vcl::messageDlg(QStringLiteral("Die aktuelle ") + art + QStringLiteral(" kann nicht als E-Mail ")
                                + QStringLiteral("versandt werden:\r\nDie entsprechende Option ist in der ") + art
                                + QStringLiteral(" nicht aktiviert."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (m_kopf.value(QStringLiteral("RECHNUNG_EMAIL_ADRESSE")).toString().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Diese ") + art + QStringLiteral(" soll als E-Mail versandt ")
                                + QStringLiteral("werden, es wurde jedoch keine Empfänger-E-Mail-Adresse angegeben."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // the dispatch dialog belongs to the communication area
    const QString klasse = QStringLiteral("TFRechnung_EMailVersand");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    // The due dates are filled in before the dialog opens, so that the document does not go out
    // without them. Dates that are already there are not touched.
    if (!m_kopf.value(QStringLiteral("ZIELDATUM")).isValid())
        _Ergebnis_Zeigen(dienst()->_Zieldaten_Setzen(m_nr), QStringLiteral("TFRechnung._Zieldaten_Setzen()"));
    // without an archive number no dispatch: its marker would name no document
    if (!_dataGlobal)
        return;
    const TErgebnis<int> nr = _dataGlobal->_Get_DMS_DokNummer();
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("_Get_DMS_DokNummer")))
        return;
    // With archive number 815 and invoice 4711 the marker is "{MV_815}" and the file name
    // "{MV_815}Rechnung_4711.pdf".
    const QString praefix = QStringLiteral("{MV_") + QString::number(*nr) + QStringLiteral("}");
    const QString datei = praefix + art + QStringLiteral("_") + QString::number(m_nr) + QStringLiteral(".pdf");
    mv::vcl::Form* d = Formularregister().erzeugen(klasse, this);
    if (!d)
        return;
    // An invoice that already has a print date keeps it as the date of the document; otherwise
    // today's date is used. The same date is noted after saving.
    const QDate datum = m_kopf.value(QStringLiteral("DRUCKDATUM")).toDate().isValid()
                            ? m_kopf.value(QStringLiteral("DRUCKDATUM")).toDate()
                            : QDate::currentDate();
    // The dialog is known by name only, so its input is set as properties, and this has to happen
    // before it is shown.
    d->setProperty("EMailAdresse", m_kopf.value(QStringLiteral("RECHNUNG_EMAIL_ADRESSE")).toString().trimmed());
    d->setProperty("RechNr", m_nr);
    d->setProperty("Rechnungsart", m_art);
    d->setProperty("Belegdatum", datum);
    d->setProperty("Dateiname", datei);
    d->setProperty("Praefix", praefix);
    d->setProperty("MailVersandID", m_kopf.value(QStringLiteral("MAILVERSAND_ID")).toInt());
    d->showModal();
    // only a saved dispatch order dates the invoice
    const bool gespeichert = d->property("Gespeichert").toBool();
    d->free();
    if (gespeichert)
        _Ergebnis_Zeigen(dienst()->_Ausgabe_Vermerken(m_nr, datum), QStringLiteral("TFRechnung._Ausgabe_Vermerken()"));
    // Runs whether or not the order was saved, because the due dates may have been written above.
    _Rechnung_Laden(m_nr);
}

// Prints the shown invoice through the print dialog. The dialog and its functions are set up on
// the first print and used again later, while reports, EDI partner and history data are set for
// each run. Templates are turned away here as well, since the menu entry calls this method
// directly.
void TFRechnung::_Drucken()
{
    if (m_nr <= 0 || m_art == QLatin1String("V"))
        return;
    // the totals, the date and the charged prices a print writes are shown
    // by the one reload after it, not by their change notices
    m_drucken = true;
    // Takes the flag back even when the print ends with an exception; otherwise the window would
    // ignore change notices from then on.
    const auto druckEnde = qScopeGuard([this] { m_drucken = false; });
    // The totals are worked out before the report reads them, so that the printed sums fit the
    // positions.
    _Ergebnis_Zeigen(dienst()->_Rechne_Summen(m_nr), QStringLiteral("TFRechnung._Rechne_Summen()"));
    // Built only once. The functions capture the window and not the invoice number, and they read
    // m_nr and the head when they are called, so the same dialog serves invoices loaded later.
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->OnStarting = [this](TRavePrintDialog& d, bool&) {
            d.BereichName = lbl_Art->text();
            d.BereichNummer = QString::number(m_nr);
            // the recipients: the invoice's editor as contact, the customer's contacts offered
            const QString kunde = m_kopf.value(QStringLiteral("KUNDENNR")).toString().trimmed();
            d.KundenNummer = kunde.toInt();
            QStringList mails, faxe;
            // Cleared on each start because the dialog is kept: for a customer without contacts,
            // the addresses of the previous invoice would otherwise remain.
            d.FaxNr.clear();
            d.EMailAdr.clear();
            if (_dataKunde && !kunde.isEmpty()) {
                const QString bearbeiter = m_kopf.value(QStringLiteral("BEARBEITER")).toString();
                // A failed query is shown but does not stop the print; the fax number is then left
                // empty. The e-mail address below is treated in the same way.
                const TErgebnis<QString> fax = _dataKunde->_Kunde_Get_KundAspFaxnr(kunde, bearbeiter);
                _Ergebnis_Zeigen(fax, QStringLiteral("_dataKunde._Kunde_Get_KundAspFaxnr"));
                d.FaxNr = fax.wertOder(QString());
                const TErgebnis<QString> mail = _dataKunde->_Kunde_Get_KundAspEMail(kunde, bearbeiter);
                _Ergebnis_Zeigen(mail, QStringLiteral("_dataKunde._Kunde_Get_KundAspEMail"));
                d.EMailAdr = mail.wertOder(QString());
                _Ergebnis_Zeigen(_dataKunde->_Ansprech_Get_EMailAdrs(kunde, QString(), mails),
                                 QStringLiteral("_dataKunde._Ansprech_Get_EMailAdrs"));
                _Ergebnis_Zeigen(_dataKunde->_Ansprech_Get_Faxnrs(kunde, QString(), faxe),
                                 QStringLiteral("_dataKunde._Ansprech_Get_Faxnrs"));
            }
            d.SetEMailAdrs(mails);
            d.SetFaxNrs(faxe);
        };
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            // the due dates as the document shows them
            _Ergebnis_Zeigen(dienst()->_Zieldaten_Setzen(m_nr), QStringLiteral("TFRechnung._Zieldaten_Setzen()"));
            // The parameters are set here, just before the report runs, so they name the invoice
            // that is shown now.
            projekt.setParameter(QStringLiteral("RechnungsNr"), QString::number(m_nr));
            projekt.setParameter(QStringLiteral("TmpUsername"), Aktueller_Anwendername);
        };
        RavePrintDialog->OnReportAfterPrint = [this](TRavePrintDialog&, mv::report::Project&,
                                                     mv::report::ReportSystem&, TRaveReportSettingsObject* objekt) {
            // printer, file and e-mail give the invoice its date; a preview does not
            if (!objekt || m_nr <= 0)
                return;
            // One of the three outputs is enough, and the date noted is that of today.
            if (objekt->AusgabeDrucker || objekt->AusgabeDatei || objekt->AusgabeEMail)
                _Ergebnis_Zeigen(dienst()->_Ausgabe_Vermerken(m_nr, QDate::currentDate()),
                                 QStringLiteral("TFRechnung._Ausgabe_Vermerken()"));
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
        // the archive names and marks the document before it is printed into it
        RavePrintDialog->_Archiv_Anbinden();
        // the archive area's module (by name) files the document with the invoice's keywords
        RavePrintDialog->OnAfterDokToDMS = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                                  TRaveReportSettingsObject*, const QString& format,
                                                  const QString& ticket, const QString& datei, int klasse,
                                                  bool vorhanden) {
            // Without the archive module there is nothing to file into, and the print ends without
            // this step.
            if (!_Bereichsmodul(QStringLiteral("TDM_DMS")))
                return;
            // without the document: handed over without an index, so that
            // the archive removes the marker it left
            if (!vorhanden || m_nr <= 0) {
                _Ergebnis_Zeigen(_Archiv_Nach_Ablage(ticket, datei, klasse, QString(), 0, QString(), QString()),
                                 QStringLiteral("TDM_DMS"));
                return;
            }
            QString namen, werte;
            _Ergebnis_Zeigen(dienst()->_DMS_Schlagworte(m_nr, format, namen, werte),
                             QStringLiteral("T_dataRechnung._DMS_Schlagworte()"));
            _Ergebnis_Zeigen(_Archiv_Nach_Ablage(ticket, datei, klasse, QString::number(m_nr),
                                                 m_kopf.value(QStringLiteral("DMS_GRUPPE_NR")).toInt(), namen, werte),
                             QStringLiteral("TDM_DMS"));
        };
        // the VDA 4906 invoice for customers who are EDI partners with type INVOIC
        RavePrintDialog->OnEDI_GetAusgabeListe = [](TRavePrintDialog& d, QStringList& namen, QStringList& typen,
                                                        QStringList& auswahl) {
            // Both conditions come from the partner settings made for each run below. A negative
            // record number stands for no partner, and then no EDI output is offered.
            if (!d.EDI || d.EDI_Partner_SatzNr < 0)
                return;
            const TErgebnis<bool> anbieten =
                Schnittstelle<IEdi>().Partner_Nachrichtentyp(d.EDI_Partner_SatzNr, QStringLiteral("INVOIC"));
            if (!_Ergebnis_Zeigen(anbieten, QStringLiteral("TDM_EDI")) || !*anbieten)
                return;
            // The three lists belong together by position, so an entry added to one needs its
            // counterpart in the other two.
            namen << QStringLiteral("Rechnung");
            typen << QStringLiteral("INVOIC");
            auswahl << QStringLiteral("J");
        };
        RavePrintDialog->OnEDI_GetHistorie = [this](TRavePrintDialog&, QTreeWidget* liste, bool) {
            return _EDI_Historie(liste);
        };
        RavePrintDialog->OnEDI_ShowEDI = [this](TRavePrintDialog&, QTreeWidgetItem* eintrag) {
            return _EDI_Zeigen(eintrag);
        };
        RavePrintDialog->OnEDI_DeleteEDI = [this](TRavePrintDialog&, QTreeWidgetItem* eintrag) {
            return _EDI_Loeschen(eintrag);
        };
        RavePrintDialog->OnEDI_ErzeugeAusgabe = [this](TRavePrintDialog& d, const QString& typ) {
            // Reacts to the one type that is offered above. For any other type, or without an
            // invoice, false reports that nothing was created.
            if (typ != QLatin1String("INVOIC") || m_nr <= 0)
                return false;
            d.SetEDI_ProgressBar_Max(100);
            // The creation is a single call without steps in between, so the bar shows a beginning
            // and an end. After a failure it does not reach 100.
            d.SetEDI_ProgressBar_Pos(1);
            if (!_Ergebnis_Zeigen(Schnittstelle<IVdaBelege>().Rechnung_Erzeugen(m_nr),
                                  QStringLiteral("DM_EDI_VDARechnung._VDA_Rechnung_Erzeugen()")))
                return false;
            d.SetEDI_ProgressBar_Pos(100);
            return true;
        };
    }
    // the EDI settings of the run: the customer's VDA partner record, if any
    const TErgebnis<TDruckEdiPartner> ediPartner = Schnittstelle<IEdi>().Partner_Suchen(
        QStringLiteral("K"), m_kopf.value(QStringLiteral("KUNDENNR")).toInt(), 1300, QStringLiteral("VDA"));
    _Ergebnis_Zeigen(ediPartner, QStringLiteral("TDM_EDI"));
    // Set for every run, even when no partner was found: the empty record then replaces the
    // partner of an invoice printed earlier with the same dialog.
    _Druckdialog_EDI_Partner_Setzen(*RavePrintDialog, ediPartner.wertOder({}));
    // The choice of reports depends on the kind, which may have changed since the last print.
    RavePrintDialog->SetReports(T_dataRechnung::_Berichte_Der_Art(m_art));
    RavePrintDialog->ExportDateiname_Anhang = QString::number(m_nr);
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFRechnung"), QString::number(m_nr));
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->Print();
    // Cleared before the display is renewed and not left to the guard, which acts only at the end
    // of the method. From here on notices count again.
    m_drucken = false;
    nachDruckAnzeigen();
}

// Brings the window up to date after a print with as little rebuilding as possible. Whenever the
// short way cannot be taken, the complete reload steps in.
void TFRechnung::nachDruckAnzeigen()
{
    // The print wrote the head (date, due dates, totals); the sums before it
    // may have corrected positions' totals. The head is shown anew from its
    // row; the positions are read again only when their numbers or totals
    // differ from those shown, so that a long invoice is not built up again
    // after every print.
    if (m_nr <= 0 || m_zahlungAendern || !_dataGlobal) {
        // Without an invoice or a database there is nothing to compare. While payments are being
        // edited the full way is taken too, because _Rechnung_Laden deals with them before it
        // reads.
        _Rechnung_Laden(m_nr);
        return;
    }
    QVariantMap k;
    bool gleich = true;
    try {
        mv::db::Transaction ta;
        ta.setParams(rcParameter());
        TransaktionsWaechter w(gebunden(&ta));
        auto q = abfrage(&ta, kKopfAbfrage, {{QStringLiteral("NR"), m_nr}});
        q->open();
        k = rechnung_intern::satzWerte(*q);
        // No head row means the invoice is gone; the full reload then finds this out and empties
        // the window.
        gleich = !q->eof();
        q->close();
        auto p = abfrage(&ta,
                         QStringLiteral("select NUMMER, GPREIS from RECHPOS where RECHNR = :NR "
                                        "order by RECHNR, RECHPOS, NUMMER"),
                         {{QStringLiteral("NR"), m_nr}});
        p->open();
        qsizetype i = 0;
        // Walks through the stored rows and the remembered ones side by side and stops at the
        // first difference. An additional row in the database is noticed because i then reaches
        // the size of the remembered list. The totals are compared exactly, which works because
        // both sides come from the same column by the same conversion.
        for (; gleich && !p->eof(); p->next(), ++i)
            gleich = i < m_gezeigtePositionen.size()
                     && m_gezeigtePositionen[i].first == p->fieldByName(QStringLiteral("NUMMER")).asInteger()
                     && m_gezeigtePositionen[i].second == p->fieldByName(QStringLiteral("GPREIS")).asDouble();
        // Catches rows that have disappeared: with three remembered and two read, i ends at 2 and
        // the grid is out of date.
        gleich = gleich && i == m_gezeigtePositionen.size();
        p->close();
        w.festschreiben();
    } catch (const std::exception&) {
        // read by the whole reload, which reports what fails
        gleich = false;
    }
    if (!gleich) {
        _Rechnung_Laden(m_nr);
        return;
    }
    const bool warFuellen = m_fuellen;
    m_fuellen = true;
    // The grid was not touched, so its row count, which kopfAnzeigen passes on, is still right.
    // The flag around the call holds off notices, just as in anzeigen.
    kopfAnzeigen(k);
    m_fuellen = warFuellen;
}

// Hands the shown invoice over to the payment window, which works on its own; this window does not
// wait for it.
void TFRechnung::btn_ZahlungClick()
{
    if (m_nr <= 0)
        return;
    const QString klasse = QStringLiteral("TFZahlung");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    // an open payment window takes this invoice and comes to the front
    // rather than a second one opening behind it
    if (mv::vcl::Form* offen = Formularregister().letzteInstanz(klasse)) {
        // The payment window is not known by type here, so its number field is found by name and
        // its search is started by name. If the field is missing, the window only comes to the
        // front.
        if (auto* nr = offen->findChild<QLineEdit*>(QStringLiteral("tRechNr"))) {
            nr->setText(QString::number(m_nr));
            QMetaObject::invokeMethod(offen, "BtSuchenClick");
        }
        offen->bringToFront();
        return;
    }
    // A new window receives the number as its key and has no owner, so it may outlive this one.
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr, TFormularSchluessel(m_nr));
    if (f)
        f->show();
}

// Lets the user pick an invoice from the list and loads it.
void TFRechnung::btn_ListeClick()
{
    const QString klasse = QStringLiteral("TFRechList");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    const TAuswahl a = _Formular_Auswaehlen(klasse, this);
    bool ok = false;
    // A cancelled selection comes back with an empty number, the conversion fails, and the invoice
    // shown so far stays.
    const int nr = a.Nummer.trimmed().toInt(&ok);
    if (ok && nr > 0)
        _Rechnung_Laden(nr);
}
