// The incoming EDI order lines: list, checks, repairs and take-over.
#include "interfaces/edi/fenster/fediinorders.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/edi/daten/dmedi.h"
#include "interfaces/edi/daten/ediorders.h"
#include "interfaces/edi/fenster/edistatusfilter.h"
#include "orders/daten/ediuebernahme.h"
#include "orders/daten/dataauftrag.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

const QString kInfoFarbe = QStringLiteral("color: #404040");

// The grey labels hold the values read from the order line. They start empty:
// Timer_Uebernahme_StatusTimer fills them, and some click handlers read their number back from the
// text.
QLabel* infoLabel(QWidget* eltern, const char* name)
{
    auto* l = benannt(new QLabel(eltern), name);
    l->setStyleSheet(kInfoFarbe);
    return l;
}

// True for Yes alone. Any other answer counts as no, so a caller that asks first leaves the data
// as it is.
bool frage(const QString& text)
{
    return messageDlg(text, MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

void hinweis(const QString& text, MsgType art = MsgType::Information)
{
    messageDlg(text, art, mv::vcl::mbOK);
}

} // namespace

// Builds the window in one pass: the query and columns, the status filter, the grid's menu and
// colours, then the two pages beside the list. From then on the current row drives everything. A
// row change or a reload leads to Timer_Uebernahme_StatusTimer, which chooses the page and fills
// it, and the button handlers work on the number from aktuelleNummer. The signals are connected
// last, when the widgets they name exist.
TFEDI_IN_Orders::TFEDI_IN_Orders(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFEDI_IN_Orders"), QStringLiteral("EDI-Eingang - Orders"),
                     QStringLiteral("Eingegangene EDI-Bestellungen prüfen und in Aufträge übernehmen."));
    setObjectName(QStringLiteral("FEDI_IN_Orders"));
    zDesignWithoutComponents = QStringLiteral("Lbl_Letzter_Auftrag");
    zQuorActivePageSave = saNo;
    resize(1250, 760);
    // The outer join keeps an order line whose STATUS_NR has no entry in EDI_STATUS; such a line
    // shows an empty status text. The condition lets through rows with SY_GELOESCHT = 'N', so a
    // row where that field is null stays out as well.
    Abfrage_Setzen(QStringLiteral("select edio.*, es.STATUS_TEXT, es.UEBERNAHME from EDI_IN_ORDERS edio left outer join "
                                  "EDI_STATUS es on (es.STATUS_NR = edio.STATUS_NR)"),
                   QStringLiteral("edio.NUMMER > 0 and edio.SY_GELOESCHT = 'N'"));
    Schluessel_Setzen(QStringLiteral("EDI_IN_ORDERS"), QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Loeschen, false);
    grd_Liste->setObjectName(QStringLiteral("wowDBGrid_Daten"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nr."));
    Spalte(QStringLiteral("STATUS_TEXT"), QStringLiteral("Status"), 14);
    Spalte(QStringLiteral("SY_ERSTELLT_AM"), QStringLiteral("Eingang"));
    Spalte(QStringLiteral("EDI_KND_KUNDENNR"), QStringLiteral("Kunde"));
    Spalte(QStringLiteral("EDI_KND_NAME"), QStringLiteral("Name"), 24);
    Spalte(QStringLiteral("EDI_AUFSTAMM_BESTELLNR"), QStringLiteral("Bestell-Nr."));
    Spalte(QStringLiteral("EDI_AUFPOS_NUMMER"), QStringLiteral("Pos."));
    Spalte(QStringLiteral("EDI_AUFPOS_ARTIKEL_NR"), QStringLiteral("Artikel Kunde"));
    Spalte(QStringLiteral("EDI_AUFPOS_BEST_MENGE"), QStringLiteral("Menge"));
    Spalte(QStringLiteral("EDI_AUFPOS_BEST_MENGEINHEIT_TXT"), QStringLiteral("Einheit"));
    Spalte(QStringLiteral("EDI_AUFPOS_LIEF_DATUM"), QStringLiteral("Liefertermin"));
    Spalte(QStringLiteral("EDI_AUFPOS_EINZEL_PREIS"), QStringLiteral("Preis"));
    Spalte(QStringLiteral("EDI_AUFPOS_PREIS_MENGE"), QStringLiteral("Preismenge"));
    Spalte(QStringLiteral("MV_AUFTRAGNR"), QStringLiteral("Auftrag"));
    Spalte(QStringLiteral("MV_AUFPOS"), QStringLiteral("Position"));
    // the colours of a row follow its status
    Spalte(QStringLiteral("STATUS_NR"), QStringLiteral("Status-Nr."))->SetVisible(false);
    Sortierung(QStringLiteral("Nummer"), QStringLiteral("edio.NUMMER desc"));
    Anzahl_Anzeigen(QStringLiteral("EDI-Orders [Anzahl: %1]"));

    // the status filter with its menu
    LV_Filter_Stati = new TEDI_Statusfilter(this, QStringLiteral("E"), {500, 580, 599}, [this] { Aktualisieren(); });
    Filterfeld(QStringLiteral("Status"), LV_Filter_Stati);

    // the grid's menu: the status by hand
    auto* pm = new QMenu(this);
    pm->setObjectName(QStringLiteral("PM_Status"));
    QMenu* setzen = pm->addMenu(QStringLiteral("Status setzen"));
    setzen->setObjectName(QStringLiteral("PM_Status_Setzen"));
    for (auto [text, name, status] : {std::tuple{"Offen", "PM_Status_Setzen_Offen", 500},
                                      std::tuple{"Erledigt", "PM_Status_Setzen_Erledigt", 590},
                                      std::tuple{"Fehlerhaft", "PM_Status_Setzen_Fehlerhaft", 599}}) {
        QAction* a = setzen->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        // A plain copy for the lambda: a structured binding such as status cannot be captured
        // portably before C++20. Each menu entry thereby keeps its own number, 500, 590 or 599.
        const int s = status;
        connect(a, &QAction::triggered, this, [this, s] { Status_Setzen(s); });
    }
    grd_Liste->PopupMenu = pm;
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush&, QPen& stift,
                                         QFont& schrift, bool&) {
        // a grid without the status (a layout of other columns) keeps its colours
        if (!g.Columns().ColumnByName(QStringLiteral("STATUS_NR")))
            return;
        // Worked through: 599 gives a red pen and bold type, 590 a green pen, 499 a red pen in
        // normal type, and 500 or 580 keep the grid's colours. An empty text becomes 0 and is
        // therefore drawn red.
        const int status = g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("STATUS_NR")).toInt();
        if (status < 500 || status == 599)
            stift.setColor(Qt::red);
        if (status == 599)
            schrift.setBold(true);
        if (status == 590)
            stift.setColor(QColor(0, 128, 0));
    };

    // the pages beside the list
    Timer_Uebernahme_Status = benannt(new QTimer(this), "Timer_Uebernahme_Status");
    // Each change in the grid starts the timer anew, so the pages are filled once the selection
    // has rested for 300 ms. Running over five rows within that time leads to one lookup, for the
    // last of them.
    Timer_Uebernahme_Status->setSingleShot(true);
    Timer_Uebernahme_Status->setInterval(300);
    connect(Timer_Uebernahme_Status, &QTimer::timeout, this, [this] { Timer_Uebernahme_StatusTimer(); });
    grd_Liste->OnChange = [this](mv::comp::TwowCustomDBGrid&) { Timer_Uebernahme_Status->start(); };

    AdvOP_Uebernahme_Main = benannt(new QTabWidget(this), "AdvOP_Uebernahme_Main");
    AdvOP_Uebernahme_Main->setMinimumWidth(420);
    AdvOP_Uebernahme = benannt(new QWidget(AdvOP_Uebernahme_Main), "AdvOP_Uebernahme");
    AdvOP_Status = benannt(new QWidget(AdvOP_Uebernahme_Main), "AdvOP_Status");
    // The order of the two addTab calls fixes the page numbers: 0 is the take-over, 1 the status.
    // Timer_Uebernahme_StatusTimer uses these bare numbers, so a page put in front or between
    // needs a change there.
    AdvOP_Uebernahme_Main->addTab(AdvOP_Uebernahme, QStringLiteral("Übernahme"));
    AdvOP_Uebernahme_Main->addTab(AdvOP_Status, QStringLiteral("Status"));

    // Close rows, the customer beside the delivery address and "Prüfen"
    // beside the taking over: the page keeps its commands in view beside
    // the list on a small screen.
    auto* u = new QVBoxLayout(AdvOP_Uebernahme);
    u->setContentsMargins(4, 4, 4, 4);
    u->setSpacing(4);
    const auto dicht = [](QGridLayout* l) {
        l->setContentsMargins(6, 2, 6, 4);
        l->setVerticalSpacing(2);
    };
    AdvGlowBtn_Pruefen = fensterbau::knopf(AdvOP_Uebernahme, "AdvGlowBtn_Pruefen", QStringLiteral("Prüfen ..."));
    auto* nebeneinander = new QHBoxLayout;
    u->addLayout(nebeneinander);

    // Builds one group box with its flag and returns the grid for the caller to fill. The check
    // box takes columns 0 and 1 of row 0, which is why callers place their fields from row 1 on
    // and their buttons in column 2. The pointer comes in by reference, so the new check box lands
    // in the window's member.
    const auto abschnitt = [&](const QString& titel, QCheckBox*& haken, const char* hakenName, QBoxLayout* wohin) {
        auto* g = new QGroupBox(titel, AdvOP_Uebernahme);
        auto* gl = new QGridLayout(g);
        dicht(gl);
        haken = benannt(new QCheckBox(titel, g), hakenName);
        // The box shows a state and takes no input: without mouse events and focus the user cannot
        // tick it, yet it keeps the look of an enabled control. The tick comes from the MV_UN_OK_
        // fields of the row.
        haken->setAttribute(Qt::WA_TransparentForMouseEvents);
        haken->setFocusPolicy(Qt::NoFocus);
        gl->addWidget(haken, 0, 0, 1, 2);
        wohin->addWidget(g);
        return gl;
    };
    QGridLayout* gk = abschnitt(QStringLiteral("Kunde"), AdvOfficeCBox_Kunde, "AdvOfficeCBox_Kunde", nebeneinander);
    // The parent given here is provisional. Adding the widget to gk makes the group box its
    // parent, since a Qt layout moves its widgets under the widget it lays out. The same holds for
    // the address and article sections.
    Lbl_MV_UN_OK_KUNDE_NR = infoLabel(AdvOP_Uebernahme, "Lbl_MV_UN_OK_KUNDE_NR");
    Lbl_MV_UN_OK_KUNDE_INFO = infoLabel(AdvOP_Uebernahme, "Lbl_MV_UN_OK_KUNDE_INFO");
    AdvGlowBtn_Kundenstamm =
        fensterbau::knopf(AdvOP_Uebernahme, "AdvGlowBtn_Kundenstamm", QStringLiteral("Kundenstamm"));
    gk->addWidget(new QLabel(QStringLiteral("Referenz"), AdvOP_Uebernahme), 1, 0);
    gk->addWidget(Lbl_MV_UN_OK_KUNDE_NR, 1, 1);
    gk->addWidget(new QLabel(QStringLiteral("Info"), AdvOP_Uebernahme), 2, 0);
    gk->addWidget(Lbl_MV_UN_OK_KUNDE_INFO, 2, 1);
    gk->addWidget(AdvGlowBtn_Kundenstamm, 0, 2);

    QGridLayout* gl = abschnitt(QStringLiteral("Lieferadresse"), AdvOfficeCBox_LiefAdr, "AdvOfficeCBox_LiefAdr",
                                nebeneinander);
    Lbl_MV_UN_OK_LIEFADRESSE_NR = infoLabel(AdvOP_Uebernahme, "Lbl_MV_UN_OK_LIEFADRESSE_NR");
    Lbl_MV_UN_OK_LIEFADRESSE_INFO = infoLabel(AdvOP_Uebernahme, "Lbl_MV_UN_OK_LIEFADRESSE_INFO");
    AdvGlowBtn_LiefAdrAnzeigen =
        fensterbau::knopf(AdvOP_Uebernahme, "AdvGlowBtn_LiefAdrAnzeigen", QStringLiteral("Anzeigen"));
    AdvGlowBtn_LiefAdrAnlegen =
        fensterbau::knopf(AdvOP_Uebernahme, "AdvGlowBtn_LiefAdrAnlegen", QStringLiteral("Anlegen"));
    gl->addWidget(new QLabel(QStringLiteral("Referenz"), AdvOP_Uebernahme), 1, 0);
    gl->addWidget(Lbl_MV_UN_OK_LIEFADRESSE_NR, 1, 1);
    gl->addWidget(new QLabel(QStringLiteral("Info"), AdvOP_Uebernahme), 2, 0);
    gl->addWidget(Lbl_MV_UN_OK_LIEFADRESSE_INFO, 2, 1);
    gl->addWidget(AdvGlowBtn_LiefAdrAnzeigen, 0, 2);
    gl->addWidget(AdvGlowBtn_LiefAdrAnlegen, 1, 2);

    QGridLayout* ga = abschnitt(QStringLiteral("Artikel"), AdvOfficeCBox_Artikel, "AdvOfficeCBox_Artikel", u);
    Lbl_MV_UN_OK_ARTIKEL_NR = infoLabel(AdvOP_Uebernahme, "Lbl_MV_UN_OK_ARTIKEL_NR");
    Lbl_MV_UN_OK_ARTIKEL_INFO = infoLabel(AdvOP_Uebernahme, "Lbl_MV_UN_OK_ARTIKEL_INFO");
    Lbl_MV_ARTIKELNR = infoLabel(AdvOP_Uebernahme, "Lbl_MV_ARTIKELNR");
    Lbl_Artikel_Kunde = infoLabel(AdvOP_Uebernahme, "Lbl_Artikel_Kunde");
    AdvGlowBtn_ArtikelAnzeigen =
        fensterbau::knopf(AdvOP_Uebernahme, "AdvGlowBtn_ArtikelAnzeigen", QStringLiteral("Anzeigen"));
    AdvGlowBtn_ArtikelAnlegen =
        fensterbau::knopf(AdvOP_Uebernahme, "AdvGlowBtn_ArtikelAnlegen", QStringLiteral("Anlegen"));
    AdvGlowBtn_Artikel_Zuordnen =
        fensterbau::knopf(AdvOP_Uebernahme, "AdvGlowBtn_Artikel_Zuordnen", QStringLiteral("Zuordnen"));
    AdvGlowBtn_Artikel_Zuordnung_Aufheben =
        fensterbau::knopf(AdvOP_Uebernahme, "AdvGlowBtn_Artikel_Zuordnung_Aufheben",
                          QStringLiteral("Zuordnen aufheben"));
    ga->addWidget(new QLabel(QStringLiteral("Referenz"), AdvOP_Uebernahme), 1, 0);
    ga->addWidget(Lbl_MV_UN_OK_ARTIKEL_NR, 1, 1);
    ga->addWidget(new QLabel(QStringLiteral("Info"), AdvOP_Uebernahme), 2, 0);
    ga->addWidget(Lbl_MV_UN_OK_ARTIKEL_INFO, 2, 1);
    ga->addWidget(new QLabel(QStringLiteral("MV-Zuordnung"), AdvOP_Uebernahme), 3, 0);
    ga->addWidget(Lbl_MV_ARTIKELNR, 3, 1);
    ga->addWidget(new QLabel(QStringLiteral("Artikel Kunde"), AdvOP_Uebernahme), 4, 0);
    ga->addWidget(Lbl_Artikel_Kunde, 4, 1);
    ga->addWidget(AdvGlowBtn_ArtikelAnzeigen, 0, 2);
    ga->addWidget(AdvGlowBtn_ArtikelAnlegen, 1, 2);
    ga->addWidget(AdvGlowBtn_Artikel_Zuordnen, 2, 2);
    ga->addWidget(AdvGlowBtn_Artikel_Zuordnung_Aufheben, 3, 2);

    auto* gu = new QGroupBox(QStringLiteral("Übernahme in ..."), AdvOP_Uebernahme);
    auto* lu = new QGridLayout(gu);
    dicht(lu);
    Lbl_Letzter_Auftrag = benannt(new QLabel(gu), "Lbl_Letzter_Auftrag");
    Lbl_Letzter_Auftrag->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the window watches the label's events and handles the
    // click in eventFilter.
    Lbl_Letzter_Auftrag->installEventFilter(this);
    Lbl_Ref_MK = infoLabel(gu, "Lbl_Ref_MK");
    Lbl_BestellNr_Kunde = infoLabel(gu, "Lbl_BestellNr_Kunde");
    AdvOfficeRBtn_Auftrag_Neu = benannt(new QRadioButton(QStringLiteral("... in einen neuen Auftrag"), gu),
                                        "AdvOfficeRBtn_Auftrag_Neu");
    AdvOfficeRBtn_Auftrag_Vorhanden = benannt(new QRadioButton(QStringLiteral("... in folgenden Auftrag ..."), gu),
                                              "AdvOfficeRBtn_Auftrag_Vorhanden");
    // Both radio buttons have gu as their parent and so exclude each other. Checking one clears
    // the other, and the code elsewhere needs no more than setChecked(true) on the wanted one.
    AdvOfficeRBtn_Auftrag_Neu->setChecked(true);
    AdvEdit_Uebernahme_AuftragNr = benannt(new QLineEdit(gu), "AdvEdit_Uebernahme_AuftragNr");
    AdvEdit_Uebernahme_AuftragNr->setPlaceholderText(QStringLiteral("Auftrag-Nr."));
    // The upper bound of nine digits stays below the int limit of 2147483647, so toInt in
    // AdvGlowBtn_UebernahmeClick cannot overflow on typed text. The validator does not stop the
    // field from being left empty; the handler tests for that itself.
    AdvEdit_Uebernahme_AuftragNr->setValidator(new QIntValidator(0, 999999999, AdvEdit_Uebernahme_AuftragNr));
    AdvGlowBtn_AuftragUebernahme = fensterbau::knopf(gu, "AdvGlowBtn_AuftragUebernahme", QStringLiteral("..."));
    AdvGlowBtn_Uebernahme = fensterbau::knopf(gu, "AdvGlowBtn_Uebernahme", QStringLiteral("Übernahme in Auftrag"));
    lu->addWidget(new QLabel(QStringLiteral("Letzter Auftrag"), gu), 0, 0);
    lu->addWidget(Lbl_Letzter_Auftrag, 0, 1);
    lu->addWidget(new QLabel(QStringLiteral("Referenz Mengenkontrakt:"), gu), 1, 0);
    lu->addWidget(Lbl_Ref_MK, 1, 1);
    lu->addWidget(new QLabel(QStringLiteral("Bestell-Nr. des Kunden:"), gu), 2, 0);
    lu->addWidget(Lbl_BestellNr_Kunde, 2, 1);
    lu->addWidget(AdvOfficeRBtn_Auftrag_Neu, 3, 0, 1, 2);
    lu->addWidget(AdvOfficeRBtn_Auftrag_Vorhanden, 4, 0);
    lu->addWidget(AdvEdit_Uebernahme_AuftragNr, 4, 1);
    lu->addWidget(AdvGlowBtn_AuftragUebernahme, 4, 2);
    // The button was created on the page, and adding it here moves it into the group box gu,
    // beside the command it prepares.
    lu->addWidget(AdvGlowBtn_Pruefen, 5, 0);
    lu->addWidget(AdvGlowBtn_Uebernahme, 5, 1, 1, 2);
    u->addWidget(gu);
    u->addStretch();

    auto* s = new QFormLayout(AdvOP_Status);
    Lbl_Uebernahme_Auftrag = infoLabel(AdvOP_Status, "Lbl_Uebernahme_Auftrag");
    Lbl_Uebernahme_AufPos = infoLabel(AdvOP_Status, "Lbl_Uebernahme_AufPos");
    Lbl_Uebernahme_Datum = infoLabel(AdvOP_Status, "Lbl_Uebernahme_Datum");
    Lbl_Uebernahme_Von = infoLabel(AdvOP_Status, "Lbl_Uebernahme_Von");
    s->addRow(QStringLiteral("Auftrag"), Lbl_Uebernahme_Auftrag);
    s->addRow(QStringLiteral("Position"), Lbl_Uebernahme_AufPos);
    s->addRow(QStringLiteral("Übernahme am"), Lbl_Uebernahme_Datum);
    s->addRow(QStringLiteral("von"), Lbl_Uebernahme_Von);
    auto* gz = new QGroupBox(QStringLiteral("Übernahme zurücksetzen"), AdvOP_Status);
    auto* lz = new QVBoxLayout(gz);
    lz->addWidget(new QLabel(QStringLiteral("Übernahme-Referenzdaten für diese EDI-Orders zurücksetzen:"), gz));
    AdvGlowBtn_Zuruecksetzen = fensterbau::knopf(gz, "AdvGlowBtn_Zuruecksetzen", QStringLiteral("Zurücksetzen"));
    lz->addWidget(AdvGlowBtn_Zuruecksetzen);
    s->addRow(gz);
    Seitenbereich_Setzen(AdvOP_Uebernahme_Main);
    // the pages beside the filters and the list together, from the head to
    // the buttons: the list keeps its rows under the filters
    if (auto* haupt = qobject_cast<QBoxLayout*>(layout())) {
        haupt->setContentsMargins(4, 4, 4, 4);
        // Looks for the inner layout that holds the grid directly. Items of haupt that are widgets
        // have no layout and give a null pointer here, so they are passed over. If no inner layout
        // holds the grid, the arrangement stays as the base class made it.
        for (int i = 0; i < haupt->count(); ++i) {
            auto* mitte = qobject_cast<QBoxLayout*>(haupt->itemAt(i)->layout());
            if (!mitte || mitte->indexOf(grd_Liste) < 0)
                continue;
            haupt->removeWidget(pnl_Filter);
            // The place is taken before the grid is removed, and the new column goes in at the
            // same index. Whatever stood before or after the grid keeps its side.
            const int bei = mitte->indexOf(grd_Liste);
            mitte->removeWidget(grd_Liste);
            auto* links = new QVBoxLayout;
            links->addWidget(pnl_Filter);
            links->addWidget(grd_Liste, 1);
            mitte->insertLayout(bei, links, 1);
            // Taking pnl_Filter out of haupt may have shifted its indexes, so the loop must not go
            // on after the rebuild.
            break;
        }
    }

    connect(AdvGlowBtn_Pruefen, &QPushButton::clicked, this, [this] { AdvGlowBtn_PruefenClick(); });
    connect(AdvGlowBtn_Kundenstamm, &QPushButton::clicked, this, [this] { AdvGlowBtn_KundenstammClick(); });
    connect(AdvGlowBtn_LiefAdrAnzeigen, &QPushButton::clicked, this, [this] { AdvGlowBtn_LiefAdrAnzeigenClick(); });
    connect(AdvGlowBtn_LiefAdrAnlegen, &QPushButton::clicked, this, [this] { AdvGlowBtn_LiefAdrAnlegenClick(); });
    connect(AdvGlowBtn_ArtikelAnzeigen, &QPushButton::clicked, this, [this] { AdvGlowBtn_ArtikelAnzeigenClick(); });
    connect(AdvGlowBtn_ArtikelAnlegen, &QPushButton::clicked, this, [this] { AdvGlowBtn_ArtikelAnlegenClick(); });
    connect(AdvGlowBtn_Artikel_Zuordnen, &QPushButton::clicked, this, [this] { AdvGlowBtn_Artikel_ZuordnenClick(); });
    connect(AdvGlowBtn_Artikel_Zuordnung_Aufheben, &QPushButton::clicked, this,
            [this] { AdvGlowBtn_Artikel_Zuordnung_AufhebenClick(); });
    connect(AdvGlowBtn_AuftragUebernahme, &QPushButton::clicked, this, [this] { AdvGlowBtn_AuftragUebernahmeClick(); });
    connect(AdvGlowBtn_Uebernahme, &QPushButton::clicked, this, [this] { AdvGlowBtn_UebernahmeClick(); });
    connect(AdvGlowBtn_Zuruecksetzen, &QPushButton::clicked, this, [this] { AdvGlowBtn_ZuruecksetzenClick(); });
    // textEdited reports typing but not setText. The trimming in AdvGlowBtn_UebernahmeClick
    // therefore leaves the choice \"new order\" alone, while the code that fills in an order
    // number has to check this radio button itself.
    connect(AdvEdit_Uebernahme_AuftragNr, &QLineEdit::textEdited, this,
            [this] { AdvOfficeRBtn_Auftrag_Vorhanden->setChecked(true); });
    // No row is loaded yet, so the take-over page begins disabled and empty until the first fill
    // finds one.
    _Steuerelemente_Aktivieren(false);
}

// Defined here because the service class is a complete type in this file, which the smart pointer
// m_dienst needs to delete its object.
TFEDI_IN_Orders::~TFEDI_IN_Orders() = default;

// The EDI data module comes from the application. Status_Setzen calls it directly; the other row
// actions go through dienst(), which is built on it.
TDM_EDI& TFEDI_IN_Orders::edi()
{
    return _Dienst_Der_Anwendung(DM_EDI);
}

// Created on first use and kept in m_dienst, so all later calls share one service object. The
// window owns it, and the returned reference must not outlive the window.
TEDI_IN_Orders_Dienst& TFEDI_IN_Orders::dienst()
{
    if (!m_dienst)
        m_dienst = std::make_unique<TEDI_IN_Orders_Dienst>(edi());
    return *m_dienst;
}

void TFEDI_IN_Orders::FormCreate()
{
    // the filter before the first load of the list
    LV_Filter_Stati->Fuellen(datenzugriff::gebunden(ta_Schreiben), QStringLiteral("Problem beim Lesen der EDI-Stati:\r\n"));
    TFListenfenster::FormCreate();
}

// Tests the filter before the base class builds the statement. The condition goes into two
// throwaway containers, because Bedingungen adds it to the real statement; writing it to Sql and
// Werte here as well would bring it in twice. False tells the caller that there is no query to
// run.
bool TFEDI_IN_Orders::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    QStringList bedingung;
    QVariantMap statusWerte;
    if (!LV_Filter_Stati->Bedingung(QStringLiteral("edio.STATUS_NR"), bedingung, statusWerte)) {
        hinweis(QStringLiteral("Bitte wählen Sie einen oder mehrere Filterkriterien aus."));
        return false;
    }
    return TFListenfenster::Abfrage_Bilden(Sql, Werte);
}

// Appends the status condition and its values together. Both come from the same call, so the
// placeholders and the values bound to them stay in step. The result can be ignored, since
// Abfrage_Bilden has already refused a filter without a condition.
void TFEDI_IN_Orders::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    LV_Filter_Stati->Bedingung(QStringLiteral("edio.STATUS_NR"), Sql, Werte);
}

// After a load the list returns to the line last shown on the pages or last taken over, kept in
// Letzte_Nummer; 0 or less means there is none. The pages are then filled at once instead of
// waiting for the grid's timer, so they also turn empty when the new list has no rows.
void TFEDI_IN_Orders::Geladen()
{
    if (Letzte_Nummer > 0 && grd_Liste->Count() > 0)
        grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(Letzte_Nummer));
    Timer_Uebernahme_StatusTimer();
}

// Gives -1 for an empty list or an empty key, and a key that is no number becomes 0. Callers
// therefore test for values above 0 before they touch a row.
int TFEDI_IN_Orders::aktuelleNummer() const
{
    if (grd_Liste->Count() == 0)
        return -1;
    const QString k = Aktueller_Schluessel();
    return k.isEmpty() ? -1 : k.toInt();
}

// The two directions differ: true merely enables the controls and leaves the values to the caller,
// false also wipes flags, texts and tooltips so that nothing of the former row remains.
// Lbl_Letzter_Auftrag is left out on purpose of its use across rows: the last order stays on offer
// for the next line. The reset button is not in the list either, as it sits on the status page.
void TFEDI_IN_Orders::_Steuerelemente_Aktivieren(bool An)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             AdvOfficeCBox_Kunde, AdvOfficeCBox_LiefAdr, AdvOfficeCBox_Artikel, AdvGlowBtn_Artikel_Zuordnen,
             AdvGlowBtn_Artikel_Zuordnung_Aufheben, AdvOfficeRBtn_Auftrag_Neu, AdvOfficeRBtn_Auftrag_Vorhanden,
             AdvEdit_Uebernahme_AuftragNr, AdvGlowBtn_Pruefen, AdvGlowBtn_Kundenstamm, AdvGlowBtn_LiefAdrAnzeigen,
             AdvGlowBtn_LiefAdrAnlegen, AdvGlowBtn_ArtikelAnzeigen, AdvGlowBtn_ArtikelAnlegen,
             AdvGlowBtn_AuftragUebernahme, AdvGlowBtn_Uebernahme})
        w->setEnabled(An);
    if (An)
        return;
    for (QCheckBox* c : {AdvOfficeCBox_Kunde, AdvOfficeCBox_LiefAdr, AdvOfficeCBox_Artikel})
        c->setChecked(false);
    for (QLabel* l : {Lbl_MV_UN_OK_KUNDE_NR, Lbl_MV_UN_OK_KUNDE_INFO, Lbl_MV_UN_OK_LIEFADRESSE_NR,
                      Lbl_MV_UN_OK_LIEFADRESSE_INFO, Lbl_MV_UN_OK_ARTIKEL_NR, Lbl_MV_UN_OK_ARTIKEL_INFO, Lbl_MV_ARTIKELNR,
                      Lbl_Artikel_Kunde, Lbl_Ref_MK, Lbl_BestellNr_Kunde}) {
        l->clear();
        l->setToolTip(QString());
    }
}

// Shows the page that fits the current row. Status 590 leads to the status page with order,
// position, time and user; any other status, or no row, leads to the take-over page. Besides the
// timer, Geladen and AdvGlowBtn_ArtikelAnlegenClick call it directly, so it must work whether the
// timer is running or not.
void TFEDI_IN_Orders::Timer_Uebernahme_StatusTimer()
{
    // On a direct call the timer may still be counting from a row change; stopping it spares a
    // second fill for the same row.
    Timer_Uebernahme_Status->stop();
    const int nr = aktuelleNummer();
    // The row is fetched by its number through the service and not taken from the grid, which
    // shows the state of its last load. An empty map stands for no row.
    const QVariantMap z = nr > 0 ? dienst()._Zeile(nr) : QVariantMap();
    const auto t = [&z](const char* n) { return z.value(QLatin1String(n)).toString(); };
    if (!z.isEmpty() && z.value(QStringLiteral("STATUS_NR")).toInt() == 590) {
        // The wanted page is shown and made current before the other is hidden. That way the tab
        // widget has a visible page at each step and does not pick a current one by itself.
        AdvOP_Uebernahme_Main->setTabVisible(1, true);
        AdvOP_Uebernahme_Main->setCurrentIndex(1);
        AdvOP_Uebernahme_Main->setTabVisible(0, false);
        Letzte_Nummer = nr;
        Lbl_Uebernahme_Auftrag->setText(t("MV_AUFTRAGNR"));
        Lbl_Uebernahme_AufPos->setText(t("MV_AUFPOS"));
        const QDateTime am = z.value(QStringLiteral("MV_UEBERNAHME_AM")).toDateTime();
        Lbl_Uebernahme_Datum->setText(am.isValid() ? am.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString());
        const TErgebnis<QString> von =
            dienst()._GetUebernahme_UserName(z.value(QStringLiteral("MV_UEBERNAHME_USER_NR")).toInt());
        // The label is set before a failure is reported: if the name cannot be read, it is empty
        // and does not keep the name of the row shown before.
        Lbl_Uebernahme_Von->setText(von.wertOder(QString()));
        _Ergebnis_Zeigen(von, QStringLiteral("TDM_EDI"));
        return;
    }
    AdvOP_Uebernahme_Main->setTabVisible(0, true);
    AdvOP_Uebernahme_Main->setCurrentIndex(0);
    AdvOP_Uebernahme_Main->setTabVisible(1, false);
    // Without a row this disables the page and clears it, and the method ends there. With a row it
    // enables the controls, and the lines below overwrite each value.
    _Steuerelemente_Aktivieren(!z.isEmpty());
    if (z.isEmpty())
        return;
    Letzte_Nummer = nr;
    // A flag counts as set with the letter J alone; N, an empty field or a missing one leaves the
    // box unticked. LiefAdrAnzeigen and LiefAdrAnlegen rely on the customer's tick as their
    // precondition.
    AdvOfficeCBox_Kunde->setChecked(t("MV_UN_OK_KUNDE") == QLatin1String("J"));
    AdvOfficeCBox_LiefAdr->setChecked(t("MV_UN_OK_LIEFADRESSE") == QLatin1String("J"));
    AdvOfficeCBox_Artikel->setChecked(t("MV_UN_OK_ARTIKEL") == QLatin1String("J"));
    // These number labels are also input: the customer, address and article buttons read the
    // customer and article number back from the text. Adding a prefix or a format here would break
    // those calls.
    Lbl_MV_UN_OK_KUNDE_NR->setText(t("MV_UN_OK_KUNDE_NR"));
    Lbl_MV_UN_OK_LIEFADRESSE_NR->setText(t("MV_UN_OK_LIEFADRESSE_NR"));
    Lbl_MV_UN_OK_ARTIKEL_NR->setText(t("MV_UN_OK_ARTIKEL_NR"));
    for (auto [l, feld] : {std::pair{Lbl_MV_UN_OK_KUNDE_INFO, "MV_UN_OK_KUNDE_INFO"},
                           std::pair{Lbl_MV_UN_OK_LIEFADRESSE_INFO, "MV_UN_OK_LIEFADRESSE_INFO"},
                           std::pair{Lbl_MV_UN_OK_ARTIKEL_INFO, "MV_UN_OK_ARTIKEL_INFO"}}) {
        // The text goes into the tooltip too, so that one too long for the narrow page can still
        // be read. _Steuerelemente_Aktivieren clears both together.
        l->setText(t(feld));
        l->setToolTip(t(feld));
    }
    Lbl_Artikel_Kunde->setText(t("EDI_AUFPOS_ARTIKEL_NR"));
    Lbl_MV_ARTIKELNR->setText(t("MV_ARTIKELNR"));
    Lbl_Ref_MK->setText(t("EDI_AUFPOS_RFF_MK"));
    Lbl_BestellNr_Kunde->setText(t("EDI_AUFSTAMM_BESTELLNR"));
}

void TFEDI_IN_Orders::AdvGlowBtn_PruefenClick()
{
    const int nr = aktuelleNummer();
    if (nr <= 0)
        return;
    QString preis;
    // The inner block ends the wait cursor before a message box opens. The service writes the
    // price notice into preis; it stays empty when there is nothing to tell.
    TErgebnis<bool> geprueft = false;
    {
        mv::vcl::WaitCursor sanduhr;
        geprueft = dienst()._Pruefe_EDI_Daten(nr, &preis);
    }
    if (_Ergebnis_Zeigen(geprueft, QStringLiteral("TDM_EDI")) && !preis.isEmpty())
        hinweis(preis, MsgType::Warning);
    // Reloads after a failed check as well, so the list and the flags show what is stored now.
    Aktualisieren();
}

void TFEDI_IN_Orders::AdvGlowBtn_KundenstammClick()
{
    const QString kunde = Lbl_MV_UN_OK_KUNDE_NR->text().trimmed();
    // An empty number and \"0\" both mean that no customer is assigned; then nothing opens and no
    // message appears.
    if (!kunde.isEmpty() && kunde != QLatin1String("0"))
        _Kunde_Oeffnen_Text(kunde);
}

void TFEDI_IN_Orders::AdvGlowBtn_LiefAdrAnzeigenClick()
{
    // The tick decides, not the number label: without an assigned customer there is no record
    // whose addresses could be opened.
    if (!AdvOfficeCBox_Kunde->isChecked()) {
        hinweis(QStringLiteral("Der Kunde ist nicht zugeordnet. Die Lieferadressen können nicht angezeigt werden."));
        return;
    }
    // the customer's form, started on its delivery addresses
    _Formular_Oeffnen(QStringLiteral("TFKunden"), false, nullptr,
                      TFormularSchluessel(Lbl_MV_UN_OK_KUNDE_NR->text().trimmed(), QStringLiteral("KDLIEFAD")));
}

void TFEDI_IN_Orders::AdvGlowBtn_LiefAdrAnlegenClick()
{
    if (!AdvOfficeCBox_Kunde->isChecked()) {
        hinweis(QStringLiteral("Der Kunde ist nicht zugeordnet. Die Lieferadressen können nicht angelegt werden."));
        return;
    }
    const int nr = aktuelleNummer();
    if (nr <= 0)
        return;
    const TErgebnis<bool> angelegt = dienst()._Lieferadresse_Anlegen(nr);
    // The value may be read only after _Ergebnis_Zeigen has returned true, which the order of the
    // && ensures. If the service reports that no address was created, the list is left as it is.
    if (_Ergebnis_Zeigen(angelegt, QStringLiteral("TDM_EDI")) && *angelegt)
        Aktualisieren();
}

void TFEDI_IN_Orders::AdvGlowBtn_ArtikelAnzeigenClick()
{
    const QString artikel = Lbl_MV_UN_OK_ARTIKEL_NR->text().trimmed();
    if (artikel.isEmpty()) {
        hinweis(QStringLiteral("Es existiert kein Artikel. "));
        return;
    }
    mv::vcl::WaitCursor sanduhr;
    _Artikel_Oeffnen(artikel, -1, -1);
}

void TFEDI_IN_Orders::AdvGlowBtn_ArtikelAnlegenClick()
{
    const int nr = aktuelleNummer();
    if (nr <= 0)
        return;
    QString artikel;
    const TErgebnis<bool> angelegt = dienst()._Artikel_Anlegen(nr, artikel);
    if (_Ergebnis_Zeigen(angelegt, QStringLiteral("TDM_EDI")) && *angelegt) {
        Aktualisieren();
        hinweis(QStringLiteral("Der Artikel \"%1\" wurde angelegt. Bitte den Artikel jetzt prüfen und anpassen.")
                    .arg(artikel));
        // The labels must hold the new article before AdvGlowBtn_ArtikelAnzeigenClick runs below,
        // as it takes the number from Lbl_MV_UN_OK_ARTIKEL_NR. Filling the page directly does not
        // depend on the 300 ms of the timer.
        Timer_Uebernahme_StatusTimer();
    }
    AdvGlowBtn_ArtikelAnzeigenClick();
}

void TFEDI_IN_Orders::AdvGlowBtn_Artikel_ZuordnenClick()
{
    const int nr = aktuelleNummer();
    if (nr <= 0)
        return;
    QString artikel, name, einheit;
    // The list window returns its choice through the three strings. An empty article number means
    // nothing was chosen, and the assignment stays unchanged. Name and unit are not used further
    // here.
    _Artikelliste_Oeffnen(this, true, 1, artikel, name, einheit);
    if (artikel.trimmed().isEmpty())
        return;
    if (_Ergebnis_Zeigen(dienst()._Artikel_Zuordnen(nr, artikel.trimmed()), QStringLiteral("TDM_EDI")))
        Aktualisieren();
}

void TFEDI_IN_Orders::AdvGlowBtn_Artikel_Zuordnung_AufhebenClick()
{
    const int nr = aktuelleNummer();
    // The row is tested first, so the question does not appear when there is nothing to act on.
    if (nr <= 0 || !frage(QStringLiteral("Möchten Sie die Artikelzuordnung aufheben?")))
        return;
    if (_Ergebnis_Zeigen(dienst()._Artikel_Zuordnung_Aufheben(nr), QStringLiteral("TDM_EDI")))
        Aktualisieren();
}

void TFEDI_IN_Orders::AdvGlowBtn_AuftragUebernahmeClick()
{
    // Stays 0 if the list is closed without a choice; the field and the radio buttons then keep
    // what they had.
    int auftrag = 0;
    _Auftragsliste_Oeffnen(this, true, 1, auftrag);
    if (auftrag <= 0)
        return;
    // Set by hand because setText on the field does not send textEdited, which otherwise makes
    // this choice while typing.
    AdvOfficeRBtn_Auftrag_Vorhanden->setChecked(true);
    AdvEdit_Uebernahme_AuftragNr->setText(QString::number(auftrag));
}

// A click on the last order's number puts it into the field and chooses the existing order, so
// several EDI lines can go into one order without typing. An empty label does nothing. The event
// is not swallowed but goes on to the base class in either case.
bool TFEDI_IN_Orders::eventFilter(QObject* o, QEvent* e)
{
    if (o == Lbl_Letzter_Auftrag && e->type() == QEvent::MouseButtonRelease && !Lbl_Letzter_Auftrag->text().isEmpty()) {
        AdvEdit_Uebernahme_AuftragNr->setText(Lbl_Letzter_Auftrag->text());
        AdvOfficeRBtn_Auftrag_Vorhanden->setChecked(true);
    }
    return TFListenfenster::eventFilter(o, e);
}

// Takes the current line into an order, in stages that can each end it: the three flags, the
// price, the user's consent, the order number, the preparation by the service, and last the order
// side. The questions and tests come before the order is written, so a refusal up to there leaves
// no half-made order behind.
void TFEDI_IN_Orders::AdvGlowBtn_UebernahmeClick()
{
    const int nr = aktuelleNummer();
    if (nr <= 0)
        return;
    AdvEdit_Uebernahme_AuftragNr->setText(AdvEdit_Uebernahme_AuftragNr->text().trimmed());
    TEDI_IN_Orders_Dienst& d = dienst();
    // The row is read afresh, so the flags tested are the stored ones and not the ticks on the
    // page. If the row is gone, the map is empty, the first flag is not J, and the take-over stops
    // with the message about the customer data.
    const QVariantMap z = d._Zeile(nr);
    const auto t = [&z](const char* n) { return z.value(QLatin1String(n)).toString(); };
    // the flags first, in their order
    for (auto [flagge, text] : {std::pair{"MV_UN_OK_KUNDE", "Kundendaten"}, std::pair{"MV_UN_OK_LIEFADRESSE", "Lieferadresse"},
                                std::pair{"MV_UN_OK_ARTIKEL", "Artikeldaten"}})
        if (t(flagge) != QLatin1String("J")) {
            hinweis(QStringLiteral("Die Referenzdaten sind unvollständig. Bitte prüfen Sie die %1.")
                        .arg(QString::fromUtf8(text)),
                    MsgType::Warning);
            return;
        }
    QString preis;
    // Compares the price of the EDI line with the sales price for this article, customer and
    // quantity. The date passed is the one on which the line came in, not today's.
    const TErgebnis<bool> preisGleich = d._Pruefe_VK_Preis(
        z.value(QStringLiteral("EDI_AUFPOS_PREIS_MENGE")).toDouble(), t("MV_UN_OK_ARTIKEL_NR"),
        z.value(QStringLiteral("SY_ERSTELLT_AM")).toDateTime(), z.value(QStringLiteral("EDI_AUFPOS_BEST_MENGE")).toDouble(),
        t("MV_UN_OK_KUNDE_NR"), z.value(QStringLiteral("EDI_AUFPOS_EINZEL_PREIS")).toDouble(), preis);
    // a price that could not be checked is told like a differing one: the user decides
    _Ergebnis_Zeigen(preisGleich, QStringLiteral("TDM_EDI"));
    // A failed check counts as false here, just as a differing price does. A Yes to the question
    // goes on in both cases; without a notice in preis the question stands alone.
    if (!preisGleich.wertOder(false)) {
        if (!preis.isEmpty())
            hinweis(preis, MsgType::Warning);
        if (!frage(QStringLiteral("Möchten Sie mit der Übernahme der EDI-Orders fortsetzen?")))
            return;
    }
    const TErgebnis<QString> uebernahmeFrage = d._Uebernahme_Frage(nr);
    // The question's text comes from the service. If it could not be formed, the take-over ends
    // before anything is asked, since the && stops there.
    if (!_Ergebnis_Zeigen(uebernahmeFrage, QStringLiteral("TDM_EDI")) || !frage(*uebernahmeFrage))
        return;
    // -1 stands for a new order and goes to the preparation in that form. With the other radio
    // button it is replaced by the number from the field, for example 4711.
    int auftrag = -1;
    if (AdvOfficeRBtn_Auftrag_Vorhanden->isChecked()) {
        if (AdvEdit_Uebernahme_AuftragNr->text().isEmpty()) {
            hinweis(QStringLiteral("Bitte geben Sie für die Übernahme eine Auftragsnummer an oder wählen einen bestehenden "
                                   "Auftrag aus der Liste aus."));
            return;
        }
        auftrag = AdvEdit_Uebernahme_AuftragNr->text().toInt();
    }
    TEDI_Uebernahme satz;
    QString text;
    // Three outcomes are kept apart: a failed result is shown and ends the run, false means the
    // service declines and may give its reason in text, and true leaves satz filled for the order
    // side.
    const TErgebnis<bool> vorbereitet = d._Uebernahme_Vorbereiten(nr, auftrag, satz, text);
    if (!_Ergebnis_Zeigen(vorbereitet, QStringLiteral("TDM_EDI")))
        return;
    if (!*vorbereitet) {
        if (!text.isEmpty())
            hinweis(text, MsgType::Warning);
        return;
    }
    // The record carries this window along to the order side, so it has to be set before either of
    // the two calls below.
    satz.Zuordnung.Fenster = this;
    T_dataAuftrag auftraege;
    bool uebernommen = false;
    {
        mv::vcl::WaitCursor sanduhr;
        if (auftrag > 0) {
            uebernommen = auftragaktionen::_EDI_Uebernahme_Vorhandener_Auftrag(satz, auftrag, auftraege);
        } else {
            // The new order's number replaces the -1, with a value above 0 meaning success. After
            // both branches auftrag thus names the order to be opened at the end.
            auftrag = auftragaktionen::_EDI_Uebernahme_Neuer_Auftrag(satz, auftraege);
            uebernommen = auftrag > 0;
        }
    }
    // what the take-over told on its way, as information boxes
    for (const TErgebnis<>& meldung : satz.Meldungen)
        _Hinweis_Zeigen(meldung, QStringLiteral("TFAuftrag._EDI_Position_Uebernehmen"));
    // Tested after the messages, so the user also sees them when the take-over did not succeed and
    // no order is opened.
    if (!uebernommen)
        return;
    // the order with its new position
    _Auftrag_Oeffnen(auftrag);
}

// Receives the order and the EDI line of a take-over. The order number becomes the clickable last
// order, and Letzte_Nummer lets Geladen find the line again after the reload. The delayed call is
// bound to this window and is dropped if the window is destroyed before it runs.
void TFEDI_IN_Orders::_Zuordnung_Uebernehmen(const TrecEDI_IN_ORDERS& Zuordnung)
{
    Lbl_Letzter_Auftrag->setText(QString::number(Zuordnung.AuftragNr));
    Letzte_Nummer = Zuordnung.Nummer;
    // the row is marked in the order side's transaction: read once it is committed
    QTimer::singleShot(0, this, [this] { Aktualisieren(); });
}

void TFEDI_IN_Orders::AdvGlowBtn_ZuruecksetzenClick()
{
    const int nr = aktuelleNummer();
    if (nr <= 0)
        return;
    const QVariantMap z = dienst()._Zeile(nr);
    // The status is read anew, since it may have changed since the page was filled. 590 passes;
    // 500 is turned away, and so is a row that no longer exists, as its missing status becomes 0.
    if (z.value(QStringLiteral("STATUS_NR")).toInt() < 501) {
        hinweis(QStringLiteral("Dieser EDI-Vorgang wurde unvollständig übernommen und kann nicht manuell zurückgesetzt "
                               "werden."));
        return;
    }
    if (!frage(QStringLiteral("Möchten Sie die Übernahme-Referenzdaten dieser EDI-Orders zurücksetzen?")))
        return;
    QString text;
    // As with the preparation of a take-over, a failure is shown as such, while false is a refusal
    // whose reason, if there is one, stands in text.
    const TErgebnis<bool> zurueck = dienst()._Zuruecksetzen(nr, text);
    if (!_Ergebnis_Zeigen(zurueck, QStringLiteral("TDM_EDI")))
        return;
    if (*zurueck)
        Aktualisieren();
    else if (!text.isEmpty())
        hinweis(text);
}

// Called by the grid's menu with 500, 590 or 599. The menu can be opened on an empty list, so the
// row is tested here. The number names the record, and the order reference from the grid's row
// goes along to the data module and into the question.
void TFEDI_IN_Orders::Status_Setzen(int StatusNr)
{
    const int nr = aktuelleNummer();
    if (nr <= 0)
        return;
    const QString bestellNr = Aktuelle_Zeile().value(QStringLiteral("EDI_AUFSTAMM_BESTELLNR")).toString();
    if (frage(QStringLiteral("Möchten Sie die für den EDI-Auftrag \"") + bestellNr
              + QStringLiteral("\" mit der Satznummer \"") + QString::number(nr)
              + QStringLiteral("\" den Status setzen?")))
        _Ergebnis_Zeigen(edi()._Setzte_Status_EDI_Auftrag(nr, bestellNr, StatusNr),
                         QStringLiteral("TDM_EDI._Setzte_Status_EDI_Auftrag"));
}
