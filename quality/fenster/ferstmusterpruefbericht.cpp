/*
 * Builds and runs the window of one first-sample inspection report: the head's fields on the left,
 * the grid of measurement rows on the right. The setters fill the head's controls, and Kopfdaten
 * gathers them again into one TEmpbKopf that is stored as a whole, while a measurement row is
 * stored by itself as soon as one of its cells changes. m_nummer steers the flow: -1 asks for a
 * new report, 0 stands for none, a number above 0 is a stored one. m_geloescht keeps a deleted
 * report from being edited or stored again, and m_fuellt marks the moments when the program itself
 * writes to the grid. Rows hang on a stored head, so the head has to exist before the first row is
 * added.
 */
#include "quality/fenster/ferstmusterpruefbericht.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "output/print/druckknopf.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "quality/daten/dataerstmuster.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// a date handed as text (the user's or the database's form); empty when none
QDateTime empbZeitpunkt(const QString& text)
{
    // The formats are tried in turn and the whole text has to fit one. "05.03.2024" fails the
    // first two for lack of a time and is taken by the third, with midnight as its time.
    const QString t = text.trimmed();
    for (const char* f : {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "dd.MM.yyyy", "yyyy-MM-ddThh:mm:ss.zzz",
                          "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    // Callers rely on this being an invalid value: SetAnlageDatum shows it as blank, and its
    // date() is invalid too, which empbTag turns into an empty text.
    return {};
}

// "above 0": a date after the empty date of the database's clients
QString empbTag(const QDate& d)
{
    // The comparison is strict: 30.12.1899 itself gives an empty text, 31.12.1899 would already be
    // shown.
    return d.isValid() && d > QDate(1899, 12, 30) ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Text of a number for an edit. 0 and negative numbers give an empty field, which empbGanz reads
// back as 0, so "none" survives the way there and back.
QString empbZahlText(int n)
{
    return n < 1 ? QString() : QString::number(n);
}

// Whole number from a text, with 0 for blank, "12a" or a number too large for an int. A negative
// number passes through, which the constructor needs: the key "-1" asks for a new report.
int empbGanz(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Creates a named edit. A field made with nurLesen must also be left out in _Eingaben_Sperren, or
// unlocking the window would open it for typing.
QLineEdit* empbFeld(QWidget* eltern, const char* name, bool nurLesen = false)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    e->setReadOnly(nurLesen);
    return e;
}

// TEmpbKopf carries its flags as the texts "J" and "N", not as bool.
QString jn(const QCheckBox* b)
{
    return b->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
}

} // namespace

// Builds all controls in code, connects them and, as its last step, shows or creates the report
// whose number was handed over. The shared data service is used when there is one.
TFErstmusterpruefbericht::TFErstmusterpruefbericht(QWidget* owner)
    : TFBelegfenster(owner), m_dienst(_dataErstmusterpruefbericht)
{
    // The window's own service is its child and goes with it; the shared one is not owned here.
    if (!m_dienst)
        m_dienst = new T_dataErstmusterpruefbericht(this);
    Beleg_Eigener_Kopf(QStringLiteral("TFErstmusterpruefbericht"), QStringLiteral("Erstmusterprüfbericht"),
                       QStringLiteral("ERSTMUSTERPRUEFBERICHT_KOPF"), QStringLiteral("NUMMER"));
    // opened by its callers with the report: no number search, no steps;
    // the head is saved on closing and printing
    Nummernleiste_Aus();
    Speicherknoepfe_Aus();
    resize(1100, 720);
    // the head and the measurement rows beside it
    auto* bericht = benannt(new QWidget(this), "pnl_Bericht");
    auto* haupt = new QVBoxLayout(bericht);
    haupt->setContentsMargins(0, 0, 0, 0);

    // The red banner for a deleted report. It stays hidden until _Eingaben_Sperren shows it, and
    // since it holds the button for the final deletion, that step is offered only while the window
    // is locked.
    pnl_Geloescht = benannt(new QWidget(this), "pnl_Geloescht");
    // A plain child widget does not paint its own background by default, so the red set in the
    // palette below would not appear without this.
    pnl_Geloescht->setAutoFillBackground(true);
    QPalette rot = pnl_Geloescht->palette();
    rot.setColor(QPalette::Window, QColor(255, 128, 128));
    pnl_Geloescht->setPalette(rot);
    auto* gl = new QHBoxLayout(pnl_Geloescht);
    gl->addWidget(new QLabel(QStringLiteral("Dieser Erstmusterprüfbericht ist als 'Gelöscht' markiert und somit ungültig. "
                                            "Eingaben sind nicht möglich."),
                             pnl_Geloescht),
                  1);
    btn_EmpbKopfPermanentLoeschen =
        fensterbau::knopfInZeile(pnl_Geloescht, gl, "btn_EmpbKopfPermanentLoeschen", QStringLiteral("Endgültig löschen"));
    connect(btn_EmpbKopfPermanentLoeschen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Endgueltig_Loeschen(); }); });
    pnl_Geloescht->hide();
    haupt->addWidget(pnl_Geloescht);

    auto* mitte = new QHBoxLayout;
    auto* links = new QGridLayout;
    // Every group box gets a form layout here. The helpers zeile and box cast the group's layout
    // to QFormLayout without a check, so they may be used only with boxes made by this one.
    const auto gruppe = [this](const QString& titel, const char* name) {
        auto* g = benannt(new QGroupBox(titel, this), name);
        new QFormLayout(g);
        return g;
    };
    const auto zeile = [](QGroupBox* g, const QString& titel, QWidget* w) {
        static_cast<QFormLayout*>(g->layout())->addRow(titel, w);
    };
    QGroupBox* nummer = gruppe(QStringLiteral("Nummer"), "pnl_Nummer");
    lbl_Nummer = benannt(new QLabel(nummer), "lbl_Nummer");
    lbl_AnlageDatum = benannt(new QLabel(nummer), "lbl_AnlageDatum");
    zeile(nummer, QStringLiteral("Nummer"), lbl_Nummer);
    zeile(nummer, QStringLiteral("Angelegt am"), lbl_AnlageDatum);
    links->addWidget(nummer, 0, 0);

    QGroupBox* auftrag = gruppe(QStringLiteral("Auftrag"), "pnl_Auftrag");
    // Order number and position share one row of the form through this holder widget. Both edits
    // remain descendants of the window, so the search in _Eingaben_Sperren still finds them.
    auto* nrPos = new QWidget(auftrag);
    auto* np = new QHBoxLayout(nrPos);
    np->setContentsMargins(0, 0, 0, 0);
    ed_AuftragNr = empbFeld(nrPos, "ed_AuftragNr", true);
    ed_AuftragPos = empbFeld(nrPos, "ed_AuftragPos", true);
    np->addWidget(ed_AuftragNr);
    np->addWidget(ed_AuftragPos);
    zeile(auftrag, QStringLiteral("Nummer/-position"), nrPos);
    ed_BestellNr = empbFeld(auftrag, "ed_BestellNr");
    zeile(auftrag, QStringLiteral("Bestellnummer"), ed_BestellNr);
    links->addWidget(auftrag, 0, 1);

    QGroupBox* artikel = gruppe(QStringLiteral("Artikel"), "pnl_Artikel");
    ed_ArtikelNr = empbFeld(artikel, "ed_ArtikelNr", true);
    zeile(artikel, QStringLiteral("Nummer"), ed_ArtikelNr);
    mem_ArtikelBez = benannt(new QPlainTextEdit(artikel), "mem_ArtikelBez");
    mem_ArtikelBez->setMaximumHeight(60);
    zeile(artikel, QStringLiteral("Bezeichnung\r\n(F2)"), mem_ArtikelBez);
    ed_ArtikelNrFremd = empbFeld(artikel, "ed_ArtikelNrFremd");
    zeile(artikel, QStringLiteral("Kunden-\r\nartikelnummer"), ed_ArtikelNrFremd);
    links->addWidget(artikel, 1, 0, 1, 2);

    QGroupBox* lieferschein = gruppe(QStringLiteral("Lieferschein"), "pnl_Lieferschein");
    ed_LieferscheinNr = empbFeld(lieferschein, "ed_LieferscheinNr");
    ed_LieferscheinPos = empbFeld(lieferschein, "ed_LieferscheinPos");
    ed_LieferscheinDruckdatum = empbFeld(lieferschein, "ed_LieferscheinDruckdatum");
    zeile(lieferschein, QStringLiteral("Nummer"), ed_LieferscheinNr);
    zeile(lieferschein, QStringLiteral("Position"), ed_LieferscheinPos);
    zeile(lieferschein, QStringLiteral("Druckdatum"), ed_LieferscheinDruckdatum);
    links->addWidget(lieferschein, 2, 0);

    QGroupBox* kunde = gruppe(QStringLiteral("Kunde"), "pnl_Kunde");
    lbl_KundeNummer = benannt(new QLabel(kunde), "lbl_KundeNummer");
    lbl_KundeName = benannt(new QLabel(kunde), "lbl_KundeName");
    zeile(kunde, QStringLiteral("Kundennummer"), lbl_KundeNummer);
    zeile(kunde, QStringLiteral("Name"), lbl_KundeName);
    links->addWidget(kunde, 2, 1);

    QGroupBox* art = gruppe(QStringLiteral("Art des Berichts"), "pnl_Berichtsart");
    QGroupBox* anlagen = gruppe(QStringLiteral("Anlagen"), "pnl_Anlagen");
    // A check box brings its own text, so it takes the whole row of the form instead of a label
    // and a field.
    const auto box = [](QGroupBox* g, const char* name, const QString& text) {
        auto* b = benannt(new QCheckBox(text, g), name);
        static_cast<QFormLayout*>(g->layout())->addRow(b);
        return b;
    };
    cb_Erstmusterpruefbericht = box(art, "cb_Erstmusterpruefbericht", QStringLiteral("Erstmusterprüfbericht"));
    cb_Erstbemusterung = box(art, "cb_Erstbemusterung", QStringLiteral("Erstbemusterung"));
    cb_Nachbemusterung = box(art, "cb_Nachbemusterung", QStringLiteral("Nachbemusterung"));
    cb_Neuteil = box(art, "cb_Neuteil", QStringLiteral("Neuteil"));
    cb_PruefberichtSonstigeMuster =
        box(art, "cb_PruefberichtSonstigeMuster", QStringLiteral("Prüfbericht sonstige Muster"));
    cb_AnlagenFunktionspruefung = box(anlagen, "cb_AnlagenFunktionspruefung", QStringLiteral("01 Funktionsprüfung"));
    cb_AnlagenMasspruefung = box(anlagen, "cb_AnlagenMasspruefung", QStringLiteral("02 Maßprüfung"));
    cb_AnlagenSonstiges = box(anlagen, "cb_AnlagenSonstiges", QStringLiteral("03 Sonstiges"));
    links->addWidget(art, 3, 0);
    links->addWidget(anlagen, 3, 1);
    // the user's clicks: the kinds exclude "Prüfbericht sonstige Muster"
    connect(cb_PruefberichtSonstigeMuster, &QCheckBox::clicked, this, [this](bool an) {
        // The signal clicked comes from the user's action and not from setChecked. So these
        // handlers do not set each other off, and the setters can show a stored combination of
        // flags without having it changed.
        if (an)
            for (QCheckBox* b : {cb_Erstmusterpruefbericht, cb_Erstbemusterung, cb_Nachbemusterung, cb_Neuteil})
                b->setChecked(false);
    });
    connect(cb_Erstmusterpruefbericht, &QCheckBox::clicked, this, [this](bool an) {
        if (an)
            cb_PruefberichtSonstigeMuster->setChecked(false);
    });
    // These three are closer descriptions of an "Erstmusterprüfbericht", so choosing one ticks
    // that box as well and takes back the "sonstige Muster" kind.
    for (QCheckBox* b : {cb_Erstbemusterung, cb_Nachbemusterung, cb_Neuteil})
        connect(b, &QCheckBox::clicked, this, [this] {
            cb_Erstmusterpruefbericht->setChecked(true);
            cb_PruefberichtSonstigeMuster->setChecked(false);
        });

    QGroupBox* weitere = gruppe(QStringLiteral("Weitere Stammdaten"), "pnl_WeitereStammdaten");
    ed_ChargenNr = empbFeld(weitere, "ed_ChargenNr");
    ed_Mustergewicht = empbFeld(weitere, "ed_Mustergewicht");
    ed_AnzahlMuster = empbFeld(weitere, "ed_AnzahlMuster");
    ed_Pruefvorschrift = empbFeld(weitere, "ed_Pruefvorschrift");
    ed_Aenderungsnummer = empbFeld(weitere, "ed_Aenderungsnummer");
    ed_StandDatum = empbFeld(weitere, "ed_StandDatum");
    ed_EmpbVersion = empbFeld(weitere, "ed_EmpbVersion");
    mem_Bemerkung = benannt(new QPlainTextEdit(weitere), "mem_Bemerkung");
    mem_Bemerkung->setMaximumHeight(60);
    zeile(weitere, QStringLiteral("Chargennummer"), ed_ChargenNr);
    zeile(weitere, QStringLiteral("Mustergewicht"), ed_Mustergewicht);
    zeile(weitere, QStringLiteral("Anzahl der Muster"), ed_AnzahlMuster);
    zeile(weitere, QStringLiteral("Prüfvorschrift"), ed_Pruefvorschrift);
    zeile(weitere, QStringLiteral("Änderungsnummer"), ed_Aenderungsnummer);
    zeile(weitere, QStringLiteral("Stand / Datum"), ed_StandDatum);
    zeile(weitere, QStringLiteral("Version"), ed_EmpbVersion);
    zeile(weitere, QStringLiteral("Bemerkung (F2)"), mem_Bemerkung);
    links->addWidget(weitere, 4, 0, 1, 2);
    mitte->addLayout(links, 1);

    // the measurement rows
    auto* rechts = new QVBoxLayout;
    auto* knoepfe = new QHBoxLayout;
    // The grid's keys and its double click start these same buttons through Ausloesen, so an
    // action has one path however it is called.
    m_messdaten = new TKnopfzeile(this, knoepfe);
    btn_MessdatenNeu = m_messdaten->Knopf("btn_MessdatenNeu", QStringLiteral("Hinzufügen"), [this] { Messdaten_Neu(); });
    btn_MessdatenBearbeiten =
        m_messdaten->Knopf("btn_MessdatenBearbeiten", QStringLiteral("Bearbeiten"), [this] { Messdaten_Bearbeiten(); });
    btn_MessdatenLoeschen =
        m_messdaten->Knopf("btn_MessdatenLoeschen", QStringLiteral("Löschen"), [this] { Messdaten_Loeschen(false); });
    // Deleting all rows sits in a menu on the right click of the delete button; the plain click
    // deals with the current row alone.
    auto* alle = new QMenu(btn_MessdatenLoeschen);
    alle->addAction(QStringLiteral("Alle Messdaten löschen"), this,
                    [this] { mv::vcl::guarded([this] { Messdaten_Loeschen(true); }); });
    // Without this policy the button would not send customContextMenuRequested. The signal's point
    // is relative to the button, hence mapToGlobal before the menu opens.
    btn_MessdatenLoeschen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btn_MessdatenLoeschen, &QPushButton::customContextMenuRequested, this,
            [this, alle](const QPoint& p) { alle->popup(btn_MessdatenLoeschen->mapToGlobal(p)); });
    btn_MessdatenAktualisieren =
        m_messdaten->Knopf("btn_MessdatenAktualisieren", QStringLiteral("Aktualisieren"), [this] { _Messdaten_Ermitteln(); });
    btn_MessdatenNeuNummerieren = m_messdaten->Knopf("btn_MessdatenNeuNummerieren", QStringLiteral("Neu nummerieren"),
                                                     [this] { Messdaten_Neu_Nummerieren(); });
    knoepfe->addStretch(1);
    rechts->addLayout(knoepfe);
    // The order of the labels has to follow the sp_ column constants, through which the cells are
    // filled and read.
    grd_EmpbMessdaten = benannt(new QTableWidget(0, 5, this), "grd_EmpbMessdaten");
    grd_EmpbMessdaten->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Laufde\nNummer"),
                                                  QStringLiteral("Soll-Wert"), QStringLiteral("Ist-Wert"),
                                                  QStringLiteral("Bewertung\ni.O.")});
    grd_EmpbMessdaten->horizontalHeader()->setSectionResizeMode(sp_Sollwert, QHeaderView::Stretch);
    grd_EmpbMessdaten->horizontalHeader()->setSectionResizeMode(sp_Istwert, QHeaderView::Stretch);
    // Single cells are selected, not whole rows, because Sonderzeichen_Einfuegen needs to know
    // whether the target or the actual value is meant.
    grd_EmpbMessdaten->setSelectionBehavior(QAbstractItemView::SelectItems);
    grd_EmpbMessdaten->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_EmpbMessdaten->installEventFilter(this);
    // itemChanged comes for the program's own writes too. Without the check of m_fuellt, loading
    // the list would send every row straight back to the database.
    connect(grd_EmpbMessdaten, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!m_fuellt)
            mv::vcl::guarded([this, i] { zeileGeaendert(i->row()); });
    });
    connect(grd_EmpbMessdaten, &QTableWidget::cellDoubleClicked, this, [this] {
        // A deleted report's rows can still be looked at, but a double click must not start an
        // edit.
        if (m_geloescht)
            return;
        m_messdaten->Ausloesen(grd_EmpbMessdaten->rowCount() > 0 ? btn_MessdatenBearbeiten : btn_MessdatenNeu);
    });
    rechts->addWidget(grd_EmpbMessdaten, 1);

    pnl_Sonderzeichen = benannt(new QGroupBox(QStringLiteral("Sonderzeichen"), this), "pnl_Sonderzeichen");
    auto* sl = new QGridLayout(pnl_Sonderzeichen);
    lbl_Sonderzeichen = benannt(new QLabel(pnl_Sonderzeichen), "lbl_Sonderzeichen");
    // Row 0 holds this label in columns 0 to 2 and the refresh button in column 3. The character
    // buttons are laid from row 1 on by _Create_Sonderzeichen_Buttons.
    sl->addWidget(lbl_Sonderzeichen, 0, 0, 1, 3);
    btn_SonderzeichenAktualisieren = fensterbau::knopfInZeile(pnl_Sonderzeichen, new QHBoxLayout,
                                                              "btn_SonderzeichenAktualisieren", QStringLiteral("Aktualisieren"));
    sl->addWidget(btn_SonderzeichenAktualisieren, 0, 3);
    connect(btn_SonderzeichenAktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Create_Sonderzeichen_Buttons(); }); });
    rechts->addWidget(pnl_Sonderzeichen);
    mitte->addLayout(rechts, 1);
    haupt->addLayout(mitte, 1);

    Kopf_Einsetzen(bericht);
    // A stretch factor takes hold only for a widget that is already in the layout, so this comes
    // after Kopf_Einsetzen. The cast expects the base window's layout to be a box layout.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(bericht, 1);
    Positionen_Eigene(grd_EmpbMessdaten);
    // the rows stand beside the head, with their own buttons
    pnl_Positionen->hide();

    // These buttons belong to the base window's row and not to m_messdaten, so they are locked and
    // released through m_bericht.
    m_bericht = Belegaktionen();
    btn_EmpbKopfLoeschen = m_bericht->Knopf("btn_EmpbKopfLoeschen", QStringLiteral("Löschen"), [this] { Loeschen(); });
    btn_Drucken = m_bericht->Knopf("btn_Drucken", QStringLiteral("Drucken"), [this] { Drucken(); });
    btn_Schliessen = m_bericht->Knopf("btn_Schliessen", QStringLiteral("Schließen"), [this] { close(); });

    m_druck = new TDruckknopf(this);
    // The print callbacks read the members when they run, not now, so a report created later
    // prints under its own number. The answer is false as long as there is no report with a number
    // above 0.
    m_druck->Lauf = [this](TDruckLauf& l) {
        l.Berichte = {QStringLiteral("Erstmusterpruefbericht_E;1")};
        l.Formular = QStringLiteral("TFErstmusterpruefbericht");
        l.SatzID = QString::number(m_nummer);
        l.ExportAnhang = l.SatzID;
        l.BereichName = QStringLiteral("Erstmusterprüfbericht");
        l.BereichNummer = l.SatzID;
        return m_nummer > 0;
    };
    // The layout gets nothing but the number and has to read the report from the database, which
    // is why Drucken stores the head first.
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        p.setParameter(QStringLiteral("Nummer_EMPB_Kopf"), QString::number(m_nummer));
    };
    m_druck->Ablage = [this](const QString& format) {
        TDruckAblage a;
        a.Ablegen = true;
        a.Satz = QString::number(m_nummer);
        a.Gruppe = m_dmsGruppe;
        // Field names and values are two lists joined by semicolons that belong together by
        // position, six in each. A new field needs its value at the same place in the second list.
        a.Felder = QStringLiteral("ERSTMUSTERPRÜFBERICHT_NUMMER;KUNDEN_NUMMER;BESTELL_NUMMER;KUNDEN_NAME;KUNDEN_NAME;"
                                  "AUSGABE_FORMAT");
        a.Werte = QStringList{a.Satz, m_kundeNummer, ed_BestellNr->text(), m_kundeName, m_kundeBezeichnung, format}.join(
            QLatin1Char(';'));
        return a;
    };
    // The event filter gives these two F2, which opens their text in the larger text editor.
    for (QPlainTextEdit* m : {mem_ArtikelBez, mem_Bemerkung})
        m->installEventFilter(this);
    // the side bar: the report's archive group and its filing under the report's number
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_GruppenTyp = gt_Erstmusterpruefbericht;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    // Runs at each refresh of the side bar and reads the members afresh. Without a report the
    // filing key and the group text are empty, and a missing archive group, kept as -1, is passed
    // on as 0.
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
        d->DokuAblage_IDStr = m_nummer > 0 ? QString::number(m_nummer) : QString();
        d->SetDMS_Gruppen_Nr(m_dmsGruppe > 0 ? m_dmsGruppe : 0);
        d->SetDMS_Vorgang_Nr(-1);
        d->DMS_Gruppen_Text = m_nummer > 0 ? QStringLiteral("Erstmusterprüfbericht: ") + QString::number(m_nummer)
                                           : QString();
    };

    // the number handed while the window is created
    const int nr = empbGanz(_Formularschluessel(this).Schluessel);
    // Stands at the end because -1 creates a report at once, and that already fills the labels and
    // refreshes qvFormData_ESB. The key "17" shows report 17; a blank or unreadable key gives 0
    // and is passed over.
    if (nr != 0)
        SetBerichtNr(nr);
}

TFErstmusterpruefbericht::~TFErstmusterpruefbericht() = default;

void TFErstmusterpruefbericht::FormCreate()
{
    // the report handed was shown by the constructor; a key that names no
    // report leaves an empty form
    if (m_nummer <= 0)
        Beim_Erzeugen_Nicht_Laden();
    // The base window's own loading has been switched off above when there is no report; the empty
    // key below then brings up the empty form.
    TFBelegfenster::FormCreate();
    if (m_nummer <= 0)
        Laden(QString());
    _Create_Sonderzeichen_Buttons();
    // Comes last so that the character buttons just built and the controls of the base window are
    // covered too. For a report that is not deleted this sets the normal state, with the banner
    // hidden.
    _Eingaben_Sperren(m_geloescht);
}

// Takes over a number only if it is above 0 and differs from the present one. Just the number is
// set here, the fields come through the setters; an unusable key is no failure, the answer is true
// in every case.
bool TFErstmusterpruefbericht::Kopf_Laden(const QString& Schluessel)
{
    const int nr = empbGanz(Schluessel);
    if (nr > 0 && nr != m_nummer)
        SetNummer(nr);
    return true;
}

// Having nothing to store counts as success: without a number, or for a deleted report, the answer
// is true and the database is not touched.
bool TFErstmusterpruefbericht::Kopf_Speichern()
{
    return m_nummer <= 0 || m_geloescht || _EmpbKopf_Speichern();
}

// --- the setters ---------------------------------------------------------------------------------

void TFErstmusterpruefbericht::SetBerichtNr(int Nummer)
{
    // For -1 this is only a passing state, as _EmpbKopf_Anlegen replaces it with the real number
    // and reports that to the base window itself. If creating fails, -1 stays and closeQuery tries
    // once more.
    SetNummer(Nummer);
    if (Nummer == -1)
        _EmpbKopf_Anlegen();
    else
        Kopf_Gezeigt(QString::number(Nummer));
}

void TFErstmusterpruefbericht::SetNummer(int Nummer)
{
    // Sets the member and its label and nothing else; no data is loaded or stored by it.
    m_nummer = Nummer;
    lbl_Nummer->setText(QString::number(Nummer));
}

void TFErstmusterpruefbericht::SetAnlageDatum(const QString& Wert)
{
    // The text overloads only convert and then call the typed one, so the rule for what is shown
    // stands in one place.
    SetAnlageDatum(empbZeitpunkt(Wert));
}

void TFErstmusterpruefbericht::SetAnlageDatum(const QDateTime& Wert)
{
    // The label shows minutes while the member keeps the full value. Kopfdaten does not hand the
    // creation date on, so saving the head does not send it.
    m_anlage = Wert;
    lbl_AnlageDatum->setText(Wert.isValid() ? Wert.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString());
}

void TFErstmusterpruefbericht::SetAuftragNr(const QString& Wert)
{
    SetAuftragNr(empbGanz(Wert));
}

// "4711" is shown as it is; "abc" has become 0 on the way here and empties the field. The other
// number setters built on empbZahlText behave alike.
void TFErstmusterpruefbericht::SetAuftragNr(int Wert)
{
    ed_AuftragNr->setText(empbZahlText(Wert));
}

void TFErstmusterpruefbericht::SetAuftragPos(const QString& Wert)
{
    SetAuftragPos(empbGanz(Wert));
}

void TFErstmusterpruefbericht::SetAuftragPos(int Wert)
{
    ed_AuftragPos->setText(empbZahlText(Wert));
}

void TFErstmusterpruefbericht::SetBestellNr(const QString& Wert)
{
    ed_BestellNr->setText(Wert);
}

void TFErstmusterpruefbericht::SetArtikelNr(const QString& Wert)
{
    ed_ArtikelNr->setText(Wert);
}

void TFErstmusterpruefbericht::SetArtikelBez(const QString& Wert)
{
    mem_ArtikelBez->setPlainText(Wert);
}

void TFErstmusterpruefbericht::SetLieferscheinNr(const QString& Wert)
{
    SetLieferscheinNr(empbGanz(Wert));
}

void TFErstmusterpruefbericht::SetLieferscheinNr(int Wert)
{
    ed_LieferscheinNr->setText(empbZahlText(Wert));
}

void TFErstmusterpruefbericht::SetLieferscheinPos(const QString& Wert)
{
    SetLieferscheinPos(empbGanz(Wert));
}

void TFErstmusterpruefbericht::SetLieferscheinPos(int Wert)
{
    ed_LieferscheinPos->setText(empbZahlText(Wert));
}

void TFErstmusterpruefbericht::SetLieferscheinDruckdatum(const QString& Wert)
{
    // The time is dropped: "2024-03-05T00:00:00.000" shows as 05.03.2024. A text in none of the
    // known formats empties the field.
    SetLieferscheinDruckdatum(empbZeitpunkt(Wert).date());
}

void TFErstmusterpruefbericht::SetLieferscheinDruckdatum(const QDate& Wert)
{
    ed_LieferscheinDruckdatum->setText(empbTag(Wert));
}

void TFErstmusterpruefbericht::SetKundeNummer(const QString& Wert)
{
    // The trimmed number is kept because Kopfdaten and the print filing take it from the member;
    // the label only displays it.
    m_kundeNummer = Wert.trimmed();
    lbl_KundeNummer->setText(m_kundeNummer);
}

void TFErstmusterpruefbericht::SetKundeNummer(int Wert)
{
    // Does not pass through empbZahlText, so 0 is shown as "0" and not as an empty label.
    SetKundeNummer(QString::number(Wert));
}

void TFErstmusterpruefbericht::SetKundeName(const QString& Wert)
{
    m_kundeName = Wert;
    lbl_KundeName->setText(Wert);
}

void TFErstmusterpruefbericht::SetKundeBezeichnung(const QString& Wert)
{
    // This value, the street and the town have no control in the window. They are kept so that
    // Kopfdaten can hand them back; if a caller did not set them, the next save would send them
    // empty.
    m_kundeBezeichnung = Wert;
}

void TFErstmusterpruefbericht::SetKundeStrasse(const QString& Wert)
{
    m_kundeStrasse = Wert;
}

void TFErstmusterpruefbericht::SetKundePlzOrt(const QString& Wert)
{
    m_kundePlzOrt = Wert;
}

void TFErstmusterpruefbericht::SetArtikelNrFremd(const QString& Wert)
{
    ed_ArtikelNrFremd->setText(Wert);
}

void TFErstmusterpruefbericht::SetErstmusterpruefbericht(bool Wert)
{
    cb_Erstmusterpruefbericht->setChecked(Wert);
}

void TFErstmusterpruefbericht::SetErstbemusterung(bool Wert)
{
    cb_Erstbemusterung->setChecked(Wert);
}

void TFErstmusterpruefbericht::SetNachbemusterung(bool Wert)
{
    cb_Nachbemusterung->setChecked(Wert);
}

void TFErstmusterpruefbericht::SetNeuteil(bool Wert)
{
    cb_Neuteil->setChecked(Wert);
}

void TFErstmusterpruefbericht::SetPruefberichtSonstigeMuster(bool Wert)
{
    cb_PruefberichtSonstigeMuster->setChecked(Wert);
}

void TFErstmusterpruefbericht::SetAnlagenFunktionspruefung(bool Wert)
{
    cb_AnlagenFunktionspruefung->setChecked(Wert);
}

void TFErstmusterpruefbericht::SetAnlagenMasspruefung(bool Wert)
{
    cb_AnlagenMasspruefung->setChecked(Wert);
}

void TFErstmusterpruefbericht::SetAnlagenSonstiges(bool Wert)
{
    cb_AnlagenSonstiges->setChecked(Wert);
}

void TFErstmusterpruefbericht::SetChargenNr(const QString& Wert)
{
    ed_ChargenNr->setText(Wert);
}

void TFErstmusterpruefbericht::SetMustergewicht(const QString& Wert)
{
    // The user's own notation is tried first, then the one with a decimal point. Under German
    // settings "1,25" is read by the first try; "1.25" is no valid grouping there and is left to
    // the second. Anything unreadable counts as no weight.
    bool ok = false;
    double d = QLocale().toDouble(Wert.trimmed(), &ok);
    if (!ok)
        d = Wert.trimmed().toDouble(&ok);
    SetMustergewicht(ok ? d : 0.0);
}

// Shown with two decimals in the user's notation, so 1.256 appears as 1,26 under German settings.
// Kopfdaten sends the shown text, which makes the rounded value the one that is saved.
void TFErstmusterpruefbericht::SetMustergewicht(double Wert)
{
    // no weight: an empty edit, saved as null
    ed_Mustergewicht->setText(Wert == 0.0 ? QString() : QLocale().toString(Wert, 'f', 2));
}

void TFErstmusterpruefbericht::SetAnzahlMuster(const QString& Wert)
{
    SetAnzahlMuster(empbGanz(Wert));
}

void TFErstmusterpruefbericht::SetAnzahlMuster(int Wert)
{
    ed_AnzahlMuster->setText(empbZahlText(Wert));
}

void TFErstmusterpruefbericht::SetPruefvorschrift(const QString& Wert)
{
    ed_Pruefvorschrift->setText(Wert);
}

void TFErstmusterpruefbericht::SetAenderungsnummer(const QString& Wert)
{
    ed_Aenderungsnummer->setText(Wert);
}

void TFErstmusterpruefbericht::SetStandDatum(const QString& Wert)
{
    SetStandDatum(empbZeitpunkt(Wert).date());
}

void TFErstmusterpruefbericht::SetStandDatum(const QDate& Wert)
{
    ed_StandDatum->setText(empbTag(Wert));
}

void TFErstmusterpruefbericht::SetEmpbVersion(const QString& Wert)
{
    ed_EmpbVersion->setText(Wert);
}

void TFErstmusterpruefbericht::SetDMSGruppeNr(const QString& Wert)
{
    // An unreadable group becomes -1, the same "none" that _EmpbKopf_Anlegen starts from, and not
    // the 0 that empbGanz would give.
    bool ok = false;
    const int n = Wert.trimmed().toInt(&ok);
    SetDMSGruppeNr(ok ? n : -1);
}

void TFErstmusterpruefbericht::SetDMSGruppeNr(int Wert)
{
    // The member has to be set before the refresh, since the side bar's callback reads it.
    m_dmsGruppe = Wert;
    qvFormData_ESB->ESB_Aktualisieren(1);
}

void TFErstmusterpruefbericht::SetGeloescht(bool Wert)
{
    // Both steps are needed: the flag stops saving, row changes and the window's keys, while the
    // call locks the visible controls and shows the banner. Buttons built later look at the flag.
    m_geloescht = Wert;
    _Eingaben_Sperren(Wert);
}

void TFErstmusterpruefbericht::SetBemerkung(const QString& Wert)
{
    mem_Bemerkung->setPlainText(Wert);
}

// --- header --------------------------------------------------------------------------------------

bool TFErstmusterpruefbericht::_EmpbKopf_Anlegen()
{
    // The service hands back number, creation time and archive group through these variables. On
    // failure the window's members are left as they were, so the report still counts as not
    // created.
    int nr = -1, gruppe = -1;
    QDateTime anlage;
    if (!_Ergebnis_Zeigen(m_dienst->_Insert_EmpbKopf(nr, anlage, gruppe), QStringLiteral("T_dataErstmusterpruefbericht._Insert_EmpbKopf()")))
        return false;
    // The number goes first: SetDMSGruppeNr refreshes the side bar, whose callback takes the
    // filing key from m_nummer. What the fields hold is not part of the insert and needs
    // _EmpbKopf_Speichern.
    SetNummer(nr);
    SetAnlageDatum(anlage);
    SetDMSGruppeNr(gruppe);
    Kopf_Gezeigt(QString::number(nr));
    return true;
}

// Snapshot of the head for the update. Numbers and dates go as the text shown, unchecked, and the
// customer's data come from the members because the window shows only part of them. A new field of
// the head needs a line here, or the user's entry is not sent.
TEmpbKopf TFErstmusterpruefbericht::Kopfdaten() const
{
    TEmpbKopf k;
    k.AuftragNr = ed_AuftragNr->text();
    k.AuftragPos = ed_AuftragPos->text();
    k.ArtikelNr = ed_ArtikelNr->text();
    k.ArtikelBez = mem_ArtikelBez->toPlainText();
    k.BestellNr = ed_BestellNr->text();
    k.LieferscheinNr = ed_LieferscheinNr->text();
    k.LieferscheinPos = ed_LieferscheinPos->text();
    k.LieferscheinDruckdatum = ed_LieferscheinDruckdatum->text();
    k.KundeNummer = m_kundeNummer;
    k.KundeName = m_kundeName;
    k.KundeBezeichnung = m_kundeBezeichnung;
    k.KundeStrasse = m_kundeStrasse;
    k.KundePlzOrt = m_kundePlzOrt;
    k.ArtikelNrFremd = ed_ArtikelNrFremd->text();
    k.Erstmusterpruefbericht = jn(cb_Erstmusterpruefbericht);
    k.Erstbemusterung = jn(cb_Erstbemusterung);
    k.Nachbemusterung = jn(cb_Nachbemusterung);
    k.Neuteil = jn(cb_Neuteil);
    k.PruefberichtSonstigeMuster = jn(cb_PruefberichtSonstigeMuster);
    k.AnlagenFunktionspruefung = jn(cb_AnlagenFunktionspruefung);
    k.AnlagenMasspruefung = jn(cb_AnlagenMasspruefung);
    k.AnlagenSonstiges = jn(cb_AnlagenSonstiges);
    k.ChargenNr = ed_ChargenNr->text();
    k.Mustergewicht = ed_Mustergewicht->text();
    k.AnzahlMuster = ed_AnzahlMuster->text();
    k.Pruefvorschrift = ed_Pruefvorschrift->text();
    k.Aenderungsnummer = ed_Aenderungsnummer->text();
    k.StandDatum = ed_StandDatum->text();
    k.EmpbVersion = ed_EmpbVersion->text();
    k.Bemerkung = mem_Bemerkung->toPlainText();
    return k;
}

bool TFErstmusterpruefbericht::_EmpbKopf_Speichern()
{
    // The whole head is written each time, without a look at whether anything has changed. A
    // failure is shown to the user and returned as false.
    return _Ergebnis_Zeigen(m_dienst->_Update_EmpbKopf(m_nummer, Kopfdaten()), QStringLiteral("T_dataErstmusterpruefbericht._Update_EmpbKopf()"));
}

bool TFErstmusterpruefbericht::closeQuery()
{
    // The base window decides first; if it refuses to close, nothing is stored here.
    if (!TFBelegfenster::closeQuery())
        return false;
    // 0, left by Endgueltig_Loeschen, matches neither branch, and a deleted report is skipped, so
    // closing cannot write to a report that has just been removed. The window closes whatever
    // these calls return.
    if (m_nummer == -1)
        _EmpbKopf_Anlegen();
    else if (m_nummer > 0 && !m_geloescht)
        _EmpbKopf_Speichern();
    return true;
}

void TFErstmusterpruefbericht::Loeschen()
{
    if (messageDlg(QStringLiteral("Soll der aktuelle Erstmusterprüfbericht wirklich gelöscht werden?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(m_dienst->_Delete_EmpbKopf(m_nummer), QStringLiteral("T_dataErstmusterpruefbericht._Delete_EmpbKopf()"))) {
        // Has to be set before close(), because closeQuery reads it and would otherwise store the
        // head of the report just deleted.
        m_geloescht = true;
        close();
    }
}

void TFErstmusterpruefbericht::Endgueltig_Loeschen()
{
    if (messageDlg(QStringLiteral("Soll der aktuelle Erstmusterprüfbericht wirklich endgültig gelöscht werden?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(m_dienst->_Permanent_Delete_EmpbKopf(m_nummer), QStringLiteral("T_dataErstmusterpruefbericht._Permanent_Delete_EmpbKopf()"))) {
        // 0 and not -1: closeQuery would answer -1 by creating a new report, and the old number by
        // updating one that is gone.
        m_nummer = 0;
        close();
    }
}

void TFErstmusterpruefbericht::Drucken()
{
    // The print run is given only the number, so edits that are still in the fields have to be
    // stored before it starts.
    _EmpbKopf_Speichern();
    // Without a number the service is not asked; the ready answer "false" leads to the same
    // message as a report that is not found.
    const TErgebnis<bool> vorhanden = m_nummer > 0 ? m_dienst->_EMPB_Vorhanden(m_nummer) : TErgebnis<bool>(false);
    // a failure is told as such, not as nothing saved
    if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("T_dataErstmusterpruefbericht._EMPB_Vorhanden()")))
        return;
    if (!*vorhanden) {
        messageDlg(QStringLiteral("Es sind keine Daten zum Drucken gespeichert worden."), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    m_druck->Drucken();
}

void TFErstmusterpruefbericht::_Eingaben_Sperren(bool Sperren)
{
    // The fields are found by search, so an edit added later is locked without a change here. The
    // three exceptions are read-only for good, and setReadOnly(false) would open them.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != ed_AuftragNr && e != ed_AuftragPos && e != ed_ArtikelNr)
            e->setReadOnly(Sperren);
    for (QPlainTextEdit* m : {mem_ArtikelBez, mem_Bemerkung})
        m->setReadOnly(Sperren);
    for (QCheckBox* b : findChildren<QCheckBox*>())
        b->setEnabled(!Sperren);
    // Unlocked, a cell is edited by double click, by the edit key or by simply typing; locked,
    // none of these opens an editor.
    grd_EmpbMessdaten->setEditTriggers(Sperren ? QAbstractItemView::NoEditTriggers
                                               : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                     | QAbstractItemView::AnyKeyPressed);
    for (QPushButton* b : {btn_MessdatenAktualisieren, btn_MessdatenNeu, btn_MessdatenBearbeiten,
                           btn_MessdatenNeuNummerieren, btn_MessdatenLoeschen})
        m_messdaten->Freigeben(b, !Sperren);
    // Printing is locked along with deleting, since a deleted report counts as invalid.
    // "Schließen" is left out so that the window can still be closed.
    for (QPushButton* b : {btn_EmpbKopfLoeschen, btn_Drucken})
        m_bericht->Freigeben(b, !Sperren);
    btn_SonderzeichenAktualisieren->setEnabled(!Sperren);
    // The list is rebuilt on each refresh of the characters, so it holds just the buttons that
    // exist at this moment.
    for (QPushButton* b : std::as_const(m_sonderzeichen))
        b->setEnabled(!Sperren);
    pnl_Geloescht->setVisible(Sperren);
}

// --- measurement rows ----------------------------------------------------------------------------

void TFErstmusterpruefbericht::_Messdaten_Ermitteln()
{
    // The current row is remembered by its record number and not by its position, because rows may
    // have been added, removed or reordered by the time the list is read again.
    const int aktuell = grd_EmpbMessdaten->currentRow() >= 0 && grd_EmpbMessdaten->item(grd_EmpbMessdaten->currentRow(), sp_Nummer)
                            ? grd_EmpbMessdaten->item(grd_EmpbMessdaten->currentRow(), sp_Nummer)->text().toInt()
                            : 0;
    // With no current column (-1), or one of the two number columns, the cursor goes to the target
    // value; a column further right is kept.
    const int spalte = qMax(grd_EmpbMessdaten->currentColumn(), int(sp_Sollwert));
    // Covers the clearing and the whole fill, so that none of the cells set below is taken for a
    // change by the user.
    m_fuellt = true;
    grd_EmpbMessdaten->setRowCount(0);
    // Without a stored report the list stays empty and the service is not asked.
    const QList<TEmpbMessdatum> zeilen = m_nummer > 0 ? m_dienst->Messdaten(m_nummer) : QList<TEmpbMessdatum>();
    for (const TEmpbMessdatum& z : zeilen) {
        const int r = grd_EmpbMessdaten->rowCount();
        grd_EmpbMessdaten->insertRow(r);
        auto* nr = new QTableWidgetItem(QString::number(z.Nummer));
        // The record number must not be edited: zeileGeaendert uses it to tell the service which
        // record to change.
        nr->setFlags(nr->flags() & ~Qt::ItemIsEditable);
        grd_EmpbMessdaten->setItem(r, sp_Nummer, nr);
        grd_EmpbMessdaten->setItem(r, sp_LfdNr, new QTableWidgetItem(QString::number(z.LfdNr)));
        grd_EmpbMessdaten->setItem(r, sp_Sollwert, new QTableWidgetItem(z.Sollwert));
        grd_EmpbMessdaten->setItem(r, sp_Istwert, new QTableWidgetItem(z.Istwert));
        auto* ok = new QTableWidgetItem;
        // The rating is a check box without text, so the cell can be ticked but not typed into.
        ok->setFlags((ok->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        ok->setCheckState(z.Ok ? Qt::Checked : Qt::Unchecked);
        ok->setBackground(z.Ok ? QColor(204, 255, 204) : QColor(255, 196, 196));
        grd_EmpbMessdaten->setItem(r, sp_Ok, ok);
        // If the remembered record no longer exists, no row matches and the grid is left without a
        // current cell.
        if (z.Nummer == aktuell)
            grd_EmpbMessdaten->setCurrentCell(r, spalte);
    }
    m_fuellt = false;
}

void TFErstmusterpruefbericht::zeileGeaendert(int Zeile)
{
    // The rating cell is the last one set when a row is filled, so its presence shows that the row
    // is complete and that the other cells can be read without a null check.
    if (m_geloescht || Zeile < 0 || !grd_EmpbMessdaten->item(Zeile, sp_Ok))
        return;
    const auto text = [this, Zeile](int s) { return grd_EmpbMessdaten->item(Zeile, s)->text(); };
    TEmpbMessdatum z;
    // The entire row is sent whichever cell was changed. A running number that cannot be read goes
    // as 0.
    z.Nummer = text(sp_Nummer).toInt();
    z.LfdNr = empbGanz(text(sp_LfdNr));
    z.Sollwert = text(sp_Sollwert);
    z.Istwert = text(sp_Istwert);
    z.Ok = grd_EmpbMessdaten->item(Zeile, sp_Ok)->checkState() == Qt::Checked;
    // The row takes its new colour only after the change has been stored.
    if (!_Ergebnis_Zeigen(m_dienst->Messdatum_Aendern(z), QStringLiteral("T_dataErstmusterpruefbericht.Messdatum_Aendern()")))
        return;
    QTableWidgetItem* ok = grd_EmpbMessdaten->item(Zeile, sp_Ok);
    // Setting the background raises itemChanged again; without the flag this method would call
    // itself and store the row once more.
    m_fuellt = true;
    ok->setBackground(z.Ok ? QColor(204, 255, 204) : QColor(255, 196, 196));
    m_fuellt = false;
}

void TFErstmusterpruefbericht::Messdaten_Neu()
{
    // A row needs a stored head to belong to, so a missing one is created first. If that fails the
    // user has already been told, and no row is added.
    if (m_nummer <= 0 && !_EmpbKopf_Anlegen())
        return;
    // The row is created in the database first, empty and rated as not in order, and reaches the
    // grid through the reload. Its numbers are thus the stored ones.
    const TErgebnis<int> neu = m_dienst->Messdatum_Anlegen(m_nummer, QString(), QString(), false);
    // The order of the two tests matters: the value may be read only once the result is known to
    // be a success.
    if (!_Ergebnis_Zeigen(neu, QStringLiteral("T_dataErstmusterpruefbericht.Messdatum_Anlegen()")) || *neu <= 0)
        return;
    const int id = *neu;
    _Messdaten_Ermitteln();
    // The new row is looked up by its number, as its place in the reloaded list is not known
    // beforehand. The cursor lands on the target value, ready for typing.
    for (int r = 0; r < grd_EmpbMessdaten->rowCount(); ++r)
        if (grd_EmpbMessdaten->item(r, sp_Nummer)->text().toInt() == id)
            grd_EmpbMessdaten->setCurrentCell(r, sp_Sollwert);
    grd_EmpbMessdaten->setFocus();
}

void TFErstmusterpruefbericht::Messdaten_Bearbeiten()
{
    // Unlike Messdaten_Neu, this does not create a missing head but tells the user that there is
    // nothing to edit yet.
    if (m_nummer <= 0) {
        messageDlg(QStringLiteral("Der Erstmusterprüfbericht wurde noch nicht gespeichert.\r\nMessdaten können nicht "
                                  "bearbeitet werden."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (grd_EmpbMessdaten->rowCount() == 0) {
        Messdaten_Neu();
        return;
    }
    // Without a current row (-1) the first one is edited; the empty grid has been dealt with
    // above, so row 0 exists.
    const int r = qMax(0, grd_EmpbMessdaten->currentRow());
    grd_EmpbMessdaten->setCurrentCell(r, sp_Sollwert);
    grd_EmpbMessdaten->setFocus();
    // Opens the editor on the target value, whichever cell of the row was current before.
    grd_EmpbMessdaten->editItem(grd_EmpbMessdaten->item(r, sp_Sollwert));
}

void TFErstmusterpruefbericht::Messdaten_Loeschen(bool Alle)
{
    if (grd_EmpbMessdaten->rowCount() == 0)
        return;
    if (Alle) {
        if (messageDlg(QStringLiteral("Möchten Sie wirklich alle Messdaten dieses\r\nErstmusterprüfberichtes löschen?"),
                       MsgType::Confirmation, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return;
        // Stops at the first failure so that the message does not appear for every row. With five
        // rows and a failure at the third deletion, the last two are gone and the first three
        // remain. The grid itself is not changed in the loop, so the row numbers stay valid.
        for (int r = grd_EmpbMessdaten->rowCount() - 1; r >= 0; --r)
            if (!_Ergebnis_Zeigen(m_dienst->Messdatum_Loeschen(grd_EmpbMessdaten->item(r, sp_Nummer)->text().toInt()),
                                  QStringLiteral("T_dataErstmusterpruefbericht.Messdatum_Loeschen()")))
                break;
    } else {
        const int r = grd_EmpbMessdaten->currentRow();
        // Checked before the question, so the user is not asked about a row when none is current.
        if (r < 0
            || messageDlg(QStringLiteral("Möchten Sie den aktuellen Messdatensatzwirklich löschen?"), MsgType::Confirmation,
                          mv::vcl::mbYesNo)
                   != mv::vcl::mrYes)
            return;
        _Ergebnis_Zeigen(m_dienst->Messdatum_Loeschen(grd_EmpbMessdaten->item(r, sp_Nummer)->text().toInt()), QStringLiteral("T_dataErstmusterpruefbericht.Messdatum_Loeschen()"));
    }
    // Read again after a failure as well, so the grid shows what is really left in the database.
    _Messdaten_Ermitteln();
}

void TFErstmusterpruefbericht::Messdaten_Neu_Nummerieren()
{
    if (messageDlg(QStringLiteral("Möchten Sie die Messdatensätze\r\nneu durchnummerieren?"), MsgType::Confirmation,
                   mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The numbering is done by the service on the stored rows; the grid learns the new running
    // numbers from the reload.
    m_dienst->_EMPB_Details_Set_LfdNr(m_nummer);
    _Messdaten_Ermitteln();
}

// --- special characters --------------------------------------------------------------------------

void TFErstmusterpruefbericht::_Create_Sonderzeichen_Buttons()
{
    // Deleting a button also takes it out of the layout. The list has to be emptied with it, as
    // _Eingaben_Sperren would otherwise reach deleted buttons. The refresh button that leads here
    // is not in the list and survives.
    qDeleteAll(m_sonderzeichen);
    m_sonderzeichen.clear();
    const TErgebnis<QStringList> gelesen = m_dienst->Sonderzeichen();
    _Ergebnis_Zeigen(gelesen, QStringLiteral("T_dataErstmusterpruefbericht.Sonderzeichen()"));
    // After a failed read the work goes on with an empty list, and the label then says that no
    // characters are available.
    const QStringList zeichen = gelesen.wertOder({});
    lbl_Sonderzeichen->setText(zeichen.isEmpty() ? QStringLiteral("Es sind keine Sonderzeichen verfügbar.")
                                                 : QStringLiteral("Es stehen folgende Sonderzeichen zur Verfügung:"));
    auto* raster = static_cast<QGridLayout*>(pnl_Sonderzeichen->layout());
    for (int i = 0; i < zeichen.size(); ++i) {
        const QString z = zeichen.at(i);
        auto* b = fensterbau::knopf(pnl_Sonderzeichen, QStringLiteral("btn_Sonderzeichen%1").arg(i + 1), z,
                                    QStringLiteral("Sonderzeichen '") + z + QStringLiteral("' einfügen"));
        b->setFixedSize(25, 25);
        // The characters can be refreshed after the window was locked, so each new button takes
        // the present state itself.
        b->setEnabled(!m_geloescht);
        // The character is captured by value, since z ends with each turn of the loop while the
        // button lives on.
        connect(b, &QPushButton::clicked, this, [this, z] { mv::vcl::guarded([this, z] { Sonderzeichen_Einfuegen(z); }); });
        // Three buttons to a row, below the label in row 0: the first (i = 0) goes to row 1,
        // column 0, the fifth (i = 4) to row 2, column 1.
        raster->addWidget(b, 1 + i / 3, i % 3);
        m_sonderzeichen << b;
    }
}

void TFErstmusterpruefbericht::Sonderzeichen_Einfuegen(const QString& Zeichen)
{
    // Characters go only into the target or the actual value; with another column current, or no
    // row, the click does nothing.
    const int r = grd_EmpbMessdaten->currentRow(), s = grd_EmpbMessdaten->currentColumn();
    if (m_geloescht || r < 0 || (s != sp_Sollwert && s != sp_Istwert))
        return;
    QTableWidgetItem* i = grd_EmpbMessdaten->item(r, s);
    // into the open editor at its cursor, else at the end of the value
    if (auto* editor = qobject_cast<QLineEdit*>(grd_EmpbMessdaten->focusWidget()); editor && grd_EmpbMessdaten->isAncestorOf(editor)) {
        // Nothing is stored yet at this point: the row is saved when the editor hands its text to
        // the cell.
        editor->insert(Zeichen);
        return;
    }
    // setText raises itemChanged, so the longer value is stored at once by zeileGeaendert.
    i->setText(i->text() + Zeichen);
}

// --- keys ----------------------------------------------------------------------------------------

bool TFErstmusterpruefbericht::eventFilter(QObject* o, QEvent* e)
{
    // For a deleted report the window's own keys are off, as they could add, change or delete
    // something; the base window still gets its turn.
    if (e->type() != QEvent::KeyPress || m_geloescht)
        return TFBelegfenster::eventFilter(o, e);
    const int taste = static_cast<QKeyEvent*>(e)->key();
    // an open cell editor takes its keys itself
    if (o == grd_EmpbMessdaten) {
        // Keys run the matching button instead of calling the methods directly. F2 on an empty
        // grid adds the first row, because there is nothing to edit.
        QPushButton* b = taste == Qt::Key_Insert ? btn_MessdatenNeu
                         : taste == Qt::Key_Delete ? btn_MessdatenLoeschen
                         : taste == Qt::Key_F2     ? (grd_EmpbMessdaten->rowCount() > 0 ? btn_MessdatenBearbeiten
                                                                                        : btn_MessdatenNeu)
                         : taste == Qt::Key_F5     ? btn_MessdatenAktualisieren
                                                   : nullptr;
        if (b) {
            m_messdaten->Ausloesen(b);
            // The key ends here. Passed on, F2 would also reach the grid, which opens an editor on
            // its own edit key.
            return true;
        }
    }
    if (taste == Qt::Key_F2 && (o == mem_ArtikelBez || o == mem_Bemerkung)) {
        auto* memo = static_cast<QPlainTextEdit*>(o);
        const bool bez = memo == mem_ArtikelBez;
        const QString titel = (bez ? QStringLiteral("Artikelbezeichnung für Erstmusterprüfbericht ")
                                   : QStringLiteral("Bemerkung für Erstmusterprüfbericht "))
                              + QString::number(m_nummer);
        // A copy of the memo's text goes to the editor by reference and comes back in the same
        // variable.
        QString text = memo->toPlainText();
        mv::vcl::guarded([&] {
            _Text_Bearbeiten(this, titel, titel, bez ? QStringLiteral("Artikelbezeichnung") : QStringLiteral("Bemerkung"),
                             nullptr, 0, nullptr, QString(), text);
        });
        // The text "#NULL#" is a marker and not an entry: when it comes back the memo keeps what
        // it had.
        if (text != QLatin1String("#NULL#"))
            memo->setPlainText(text);
        return true;
    }
    // Keys and objects not handled above go to the base window's filter, so its own handling keeps
    // working.
    return TFBelegfenster::eventFilter(o, e);
}
