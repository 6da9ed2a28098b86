/*
 * Edits the complaint data of one order position, identified by order number and position. Loading
 * resolves which position really holds the complaint, fills the widgets from the service and keeps
 * a snapshot in m_stand; daten() gathers widgets and members back into one record, which change
 * detection, saving, transfer, the quality report and the Word report all work from. Printing and
 * creating a quality report save first, because both need the stored complaint and its number. The
 * Word report is held only as a path in Berichtsdatei and is stored with the next save. The caller
 * must set the position before the window is first shown, since that is when it loads.
 */
#include "quality/fenster/freklamation.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/main/hauptwerte.h"
#include "core/services/shellstart.h"
#include "output/print/druckknopf.h"
#include "platform/office/documents.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "quality/daten/dataqs.h"
#include "quality/fenster/fqsberichteuebersicht.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// Builds a titled box with a text field in it and appends the box to the given layout. The box is
// a QGroupBox, so the constructor's later search for group boxes gives it the report context menu
// too.
QPlainTextEdit* reklMemo(QWidget* eltern, const char* name, const QString& titel, QBoxLayout* ziel)
{
    auto* box = new QGroupBox(titel, eltern);
    // The name must start with a prefix of four characters, which is swapped for the box's own:
    // "mem_Ursache" gives "pnl_Ursache".
    box->setObjectName(QStringLiteral("pnl_") + QLatin1String(name).mid(4));
    auto* l = new QVBoxLayout(box);
    auto* m = benannt(new QPlainTextEdit(box), name);
    l->addWidget(m);
    ziel->addWidget(box);
    return m;
}

// Builds a read-only line for display. daten() takes the original position from the members and
// not from these lines, so their text never flows back into a record.
QLineEdit* reklAnzeige(QWidget* eltern, const char* name, const QString& titel, QFormLayout* ziel)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    e->setReadOnly(true);
    ziel->addRow(titel, e);
    return e;
}

} // namespace

// Builds the widgets and wires them, but reads no complaint; the position members may still change
// until doShow calls Laden.
TFReklamation::TFReklamation(QWidget* owner) : TFSatzfenster(owner), m_dienst(new T_dataReklamation(this))
{
    // The key columns stand in the order in which Laden joins the key and Kopf_Laden splits it:
    // order number, then position.
    Satz_Eigener_Kopf("TFReklamation", "Reklamationsdaten erfassen / ändern", "REKLAMATION",
                      QStringList{"AUFTRAGNR", "POS"});
    Speicherknoepfe_Aus();
    // the caller names the position after creating the window: it is read
    // when the window is first shown
    Beim_Erzeugen_Nicht_Laden();
    setFormStyle(mv::vcl::FormStyle::Normal);
    setWindowModality(Qt::ApplicationModal);
    resize(900, 760);
    // the order form hands the complaint order position by key
    if (const TFormularSchluessel s = _Formularschluessel(this); s.Schluessel.toInt() > 0) {
        // Members set here count only for a positive order number in the key. A key without a
        // second part gives position -1, so it stands for the order without a particular position.
        AuftragNr = s.Schluessel.toInt();
        AuftragPos = s.Schluessel_2.isEmpty() ? -1 : s.Schluessel_2.toInt();
    }

    ip_Kopf->SetTitle(QStringLiteral("Reklamationsdaten"));
    auto* felder = benannt(new QWidget(this), "pnl_Reklamation");
    auto* haupt = new QVBoxLayout(felder);
    haupt->setContentsMargins(0, 0, 0, 0);

    auto* oben = new QHBoxLayout;
    auto* original = benannt(new QGroupBox(QStringLiteral("Originalauftrag"), this), "pnl_Originalauftrag");
    auto* ol = new QFormLayout(original);
    ed_OriginalAuftragNr = reklAnzeige(original, "ed_OriginalAuftragNr", QStringLiteral("Nummer"), ol);
    ed_OriginalAuftragPos = reklAnzeige(original, "ed_OriginalAuftragPos", QStringLiteral("Position"), ol);
    ed_Datum = reklAnzeige(original, "ed_Datum", QStringLiteral("Datum"), ol);
    ed_Anwender = reklAnzeige(original, "ed_Anwender", QStringLiteral("Anwender"), ol);
    oben->addWidget(original);
    auto* grundBox = benannt(new QGroupBox(QStringLiteral("Reklamationsgrund"), this), "pnl_Reklamationsgrund");
    auto* gl = new QVBoxLayout(grundBox);
    dbc_Reklamationsgrund = benannt(new QComboBox(grundBox), "dbc_Reklamationsgrund");
    dbc_Reklamationsgrund->setMinimumWidth(260);
    gl->addWidget(dbc_Reklamationsgrund);
    btn_QSMeldung = benannt(new QToolButton(grundBox), "btn_QSMeldung");
    btn_QSMeldung->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pm_QSMeldung = benannt(new QMenu(btn_QSMeldung), "pm_QSMeldung");
    mi_QSBerichtErstellen = pm_QSMeldung->addAction(QStringLiteral("QS-Bericht erstellen"));
    mi_QSBerichtErstellen->setObjectName(QStringLiteral("mi_QSBerichtErstellen"));
    // The menu entry creates a report without looking for existing ones, whereas a click on the
    // button goes through QSMeldung, which opens what is there.
    connect(mi_QSBerichtErstellen, &QAction::triggered, this,
            [this] { mv::vcl::guarded([this] { QSMeldung_Erstellen(); }); });
    connect(btn_QSMeldung, &QToolButton::clicked, this, [this] { mv::vcl::guarded([this] { QSMeldung(); }); });
    gl->addWidget(btn_QSMeldung);
    gl->addStretch(1);
    oben->addWidget(grundBox, 1);
    // Nesting this layout moves the group boxes, created as children of the window, under felder,
    // where the layout manages them.
    haupt->addLayout(oben);

    auto* texte = new QVBoxLayout;
    mem_Problem = reklMemo(this, "mem_Problem", QStringLiteral("Problembeschreibung"), texte);
    mem_Ursache = reklMemo(this, "mem_Ursache", QStringLiteral("Ursache"), texte);
    mem_Sofortmassnahmen = reklMemo(this, "mem_Sofortmassnahmen", QStringLiteral("Sofortmaßnahmen"), texte);
    mem_LangfristigeMassnahmen =
        reklMemo(this, "mem_LangfristigeMassnahmen", QStringLiteral("Langfristige Maßnahmen"), texte);
    mem_Massnahmen = reklMemo(this, "mem_Massnahmen", QStringLiteral("Nachweis der Maßnahmen"), texte);
    haupt->addLayout(texte, 1);

    pnl_Uebernahme = benannt(new QGroupBox(QStringLiteral("Übernahne in Auftragspositionen"), this), "pnl_Uebernahme");
    auto* ul = new QHBoxLayout(pnl_Uebernahme);
    // Columns 0 and 1 must stay order number and position: uebertragen reads both back from the
    // cell texts. The cells are not editable, and whole rows are selected because the selection is
    // the list of target positions.
    grd_Aufpos = benannt(new QTableWidget(0, 4, pnl_Uebernahme), "grd_Aufpos");
    grd_Aufpos->setHorizontalHeaderLabels({QStringLiteral("Auftrag\nNummer"), QStringLiteral("Auftrag\nPosition"),
                                           QStringLiteral("Artikel\nNummer"), QStringLiteral("Artikel\nBezeichnung")});
    grd_Aufpos->horizontalHeader()->setStretchLastSection(true);
    grd_Aufpos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Aufpos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grd_Aufpos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ul->addWidget(grd_Aufpos, 2);
    auto* achtung = benannt(
        new QLabel(QStringLiteral("Achtung:\r\nBitte stellen Sie sicher, dass die oben angegebenen Reklamationsdaten "
                                  "tatsächlich auf die hier markierten Artikel / Auftragspositionen zutreffen. Dies "
                                  "betrifft auch die Auftragsnummer und -position des Originalauftrages.\r\n\r\n"
                                  "Gegebenenfalls bestehende Reklamationsdaten in diesen Auftragspositionen werden "
                                  "hierbei überschrieben!"),
                   pnl_Uebernahme),
        "lbl_Achtung");
    achtung->setWordWrap(true);
    ul->addWidget(achtung, 1);
    haupt->addWidget(pnl_Uebernahme);

    auto* fuss = new QHBoxLayout;
    m_knoepfe = new TKnopfzeile(this, fuss);
    fuss->addStretch(1);
    btn_Speichern = m_knoepfe->Knopf("btn_Speichern", QStringLiteral("Speichern"), [this] { Speichern(); });
    btn_Drucken = m_knoepfe->Knopf("btn_Drucken", QStringLiteral("Drucken"), [this] { Drucken(); });
    // The result is set before the close, so a modal caller gets mrCancel and not the result of an
    // earlier step.
    btn_Abbrechen = m_knoepfe->Knopf("btn_Abbrechen", QStringLiteral("Abbrechen"), [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    setCancelButton(btn_Abbrechen);
    haupt->addLayout(fuss);
    Kopf_Einsetzen(felder);
    // A stretch factor can only be set for a widget that is already in the layout, so this has to
    // follow Kopf_Einsetzen. The cast relies on the window's own layout being a vertical box.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(felder, 1);

    // the Word complaint report, from the context menu of the panels
    pm_Reklamationsbericht = benannt(new QMenu(this), "pm_Reklamationsbericht");
    // Adds one entry to the report menu and binds it to a member function without parameters. The
    // pointer is captured by value, as the lambda runs long after the constructor has ended.
    const auto eintrag = [this](const char* name, const QString& text, void (TFReklamation::*aktion)()) {
        QAction* a = pm_Reklamationsbericht->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, aktion] { mv::vcl::guarded([this, aktion] { (this->*aktion)(); }); });
        return a;
    };
    mi_BerichtOeffnen = eintrag("mi_BerichtOeffnen", QStringLiteral("Reklamationsbericht öffnen"),
                                &TFReklamation::Bericht_Oeffnen);
    mi_BerichtNeu = eintrag("mi_BerichtNeu", QStringLiteral("neuen Reklamationsbericht erstellen"),
                            &TFReklamation::Bericht_Erstellen);
    mi_BerichtZuweisen = eintrag("mi_BerichtZuweisen", QStringLiteral("anderen Reklamationsbericht zuweisen"),
                                 &TFReklamation::Bericht_Zuweisen);
    mi_BerichtLoeschen = eintrag("mi_BerichtLoeschen", QStringLiteral("Reklamationsbericht löschen"),
                                 &TFReklamation::Bericht_Loeschen);
    pm_Reklamationsbericht->addSeparator();
    mi_VorlageBearbeiten = eintrag("mi_VorlageBearbeiten", QStringLiteral("Vorlage bearbeiten"),
                                   &TFReklamation::Vorlage_Bearbeiten);
    // What can be done depends on Berichtsdatei, which changes while the window is open, so the
    // entries are enabled anew each time the menu opens.
    connect(pm_Reklamationsbericht, &QMenu::aboutToShow, this, [this] { berichtMenueFreigeben(); });
    // Runs after the boxes above have been built; a group box created later would have no context
    // menu. The position of the click is relative to the panel, hence each lambda keeps its own
    // panel for the conversion to screen coordinates.
    for (QWidget* panel : findChildren<QGroupBox*>()) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this,
                [this, panel](const QPoint& p) { pm_Reklamationsbericht->popup(panel->mapToGlobal(p)); });
    }

    m_druck = new TDruckknopf(this);
    // Describes the print run at the moment of printing. Without a stored complaint number it
    // returns false, as there is no record the report could show.
    m_druck->Lauf = [this](TDruckLauf& l) {
        if (ReklamationNummer <= 0)
            return false;
        l.Berichte = {QStringLiteral("ReklaStellungnahme;1")};
        l.Formular = QStringLiteral("TFReklamation");
        l.SatzID = l.ExportAnhang = l.BereichNummer = QString::number(ReklamationNummer);
        l.BereichName = QStringLiteral("Reklamationsstellungnahme");
        return true;
    };
    // The report gets only the number and no field contents, so entries must be saved before they
    // can appear on paper. The number is read from the member when the run is prepared and not
    // when the window is built.
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        p.setParameter(QStringLiteral("Nummer"), QString::number(ReklamationNummer));
    };
}

TFReklamation::~TFReklamation() = default;

// Loads at the first show only. Showing the window again after it was hidden must not read the
// record once more, which would overwrite unsaved entries.
void TFReklamation::doShow()
{
    TFSatzfenster::doShow();
    if (!m_geladen)
        Laden();
}

// Names TFQuorForm_MV directly, so an override in TFSatzfenster would not run for this window.
bool TFReklamation::closeQuery()
{
    return TFQuorForm_MV::closeQuery();
}

// Notices sent by this window's own service object are dropped: the window caused them and already
// holds that state. Those of other senders go on to the base class.
void TFReklamation::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    if (Aenderung.Absender != m_dienst)
        TFSatzfenster::Aenderung_Gemeldet(Aenderung);
}

void TFReklamation::doClose(mv::vcl::CloseAction& action)
{
    // The base class goes first so that the Free set below is the final word.
    TFSatzfenster::doClose(action);
    // shown modal the caller frees it; opened as a window it goes on closing
    if (!isModal())
        action = mv::vcl::CloseAction::Free;
}

// The flag is set before reading, so a failed load is not repeated by the next show. The key is
// built from the members as the caller or the constructor left them.
void TFReklamation::Laden()
{
    m_geladen = true;
    TFSatzfenster::Laden(Schluessel_Aus({QString::number(AuftragNr), QString::number(AuftragPos)}));
}

// Settles the position first, then clears, reads and fills, and takes the snapshot last. It
// returns false when the key does not have two parts or the complaint itself cannot be read.
// Failures in the lists, the original position or the quality report are shown, and loading goes
// on with an empty list or -1.
bool TFReklamation::Kopf_Laden(const QString& Schluessel)
{
    const QStringList teile = Schluessel.split(QLatin1Char('/'));
    if (teile.size() != 2)
        return false;
    AuftragNr = teile.at(0).toInt();
    AuftragPos = teile.at(1).toInt();
    // An original position is marked complained while complaints name it,
    // but has no complaint data of its own: its newest complaint is shown.
    const TErgebnis<TReklamationsdaten> eigene = m_dienst->_Get_Reklamationsdaten(AuftragNr, AuftragPos);
    if (!_Ergebnis_Zeigen(eigene, QStringLiteral("TFReklamation._Get_Reklamationsdaten()")))
        return false;
    // Example: position 100/2 has no complaint, but complaint 205/1 names 100/2 as its original.
    // The window then switches to 205/1, and saving changes that record. With several complaints
    // the highest NUMMER wins.
    if (eigene->Nummer <= 0 && _dataGlobal) {
        const TErgebnis<QVariant> neueste = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select first 1 AUFTRAGNR || '/' || POS from REKLAMATION where "
                           "ORIGINALAUFTRAGNR = :A and ORIGINALPOS = :P order by NUMMER desc"),
            QString(), {{QStringLiteral("A"), AuftragNr}, {QStringLiteral("P"), AuftragPos}});
        _Ergebnis_Zeigen(neueste);
        // When nothing was found the text is empty and splits into a single part, so the size
        // check below fails and the position stays as it was.
        const QStringList rekla = neueste.wertOder(QString()).toString().split(QLatin1Char('/'));
        if (rekla.size() == 2 && rekla.at(0).toInt() > 0) {
            AuftragNr = rekla.at(0).toInt();
            AuftragPos = rekla.at(1).toInt();
        }
    }
    // Holds back the signals of the combo box until the method ends, so refilling it and setting
    // the stored reason do not look like input.
    const QSignalBlocker sperre(dbc_Reklamationsgrund);
    dbc_Reklamationsgrund->clear();
    const TErgebnis<QList<TReklamationsgrund>> gruende = m_dienst->_Get_Reklamationsgruende();
    _Ergebnis_Zeigen(gruende, QStringLiteral("T_dataReklamation._Get_Reklamationsgruende()"));
    for (const TReklamationsgrund& g : gruende.wertOder({}))
        dbc_Reklamationsgrund->addItem(g.Bezeichnung, g.GrundNr);
    // Qt selects the first item by itself when an empty box is filled. Without this reset a new
    // complaint would carry the first reason although nobody chose it.
    dbc_Reklamationsgrund->setCurrentIndex(-1);

    // Cleared before the record is read, so a failed read leaves empty fields and not the texts of
    // the previous record.
    for (QLineEdit* e : {ed_OriginalAuftragNr, ed_OriginalAuftragPos, ed_Datum, ed_Anwender})
        e->clear();
    for (QPlainTextEdit* m : {mem_Problem, mem_Ursache, mem_Sofortmassnahmen, mem_LangfristigeMassnahmen, mem_Massnahmen})
        m->clear();
    Berichtsdatei.clear();
    // Until a record is found there is no number, which also keeps the print run from starting.
    ReklamationNummer = -1;
    // a record that could not be read is not taken for none: a save would
    // make a second one
    const TErgebnis<TReklamationsdaten> gelesen = m_dienst->_Get_Reklamationsdaten(AuftragNr, AuftragPos);
    if (!_Ergebnis_Zeigen(gelesen, QStringLiteral("TFReklamation._Get_Reklamationsdaten()")))
        return false;
    const TReklamationsdaten& d = *gelesen;
    if (d.Nummer > 0) {
        // 1 stands for a stored complaint, 0 for a new one; saving accepts just these two and sets
        // 1 afterwards.
        Modus = 1;
        ReklamationNummer = d.Nummer;
        OriginalAuftragNr = d.OriginalAuftragNr;
        OriginalAuftragPos = d.OriginalPos;
        if (d.OriginalAuftragNr > 0)
            ed_OriginalAuftragNr->setText(QString::number(d.OriginalAuftragNr));
        if (d.OriginalPos > 0)
            ed_OriginalAuftragPos->setText(QString::number(d.OriginalPos));
        ed_Datum->setText(d.Datum.toString(QStringLiteral("dd.MM.yyyy")));
        ed_Anwender->setText(d.Benutzer);
        // A stored reason missing from the list gives -1 here: the box shows no selection and
        // grund() returns -1.
        dbc_Reklamationsgrund->setCurrentIndex(dbc_Reklamationsgrund->findData(d.Grund));
        mem_Problem->setPlainText(d.Problem);
        mem_Ursache->setPlainText(d.Ursache);
        mem_Sofortmassnahmen->setPlainText(d.Sofortmassnahmen);
        mem_LangfristigeMassnahmen->setPlainText(d.LangfristigeMassnahmen);
        mem_Massnahmen->setPlainText(d.Massnahmen);
        Berichtsdatei = d.Dateiname;
    } else {
        Modus = 0;
        // a caller that handed no original: the position's own link to it
        if (OriginalAuftragNr <= 0) {
            const TErgebnis<QPair<int, int>> original = m_dienst->Originalposition(AuftragNr, AuftragPos);
            _Ergebnis_Zeigen(original, QStringLiteral("TFReklamation._Originalposition()"));
            const QPair<int, int> o = original.wertOder({-1, -1});
            OriginalAuftragNr = o.first;
            OriginalAuftragPos = o.second;
        }
    }

    const TErgebnis<QList<TReklPosition>> gefunden = m_dienst->_AufPos_Ermitteln(AuftragNr, AuftragPos);
    _Ergebnis_Zeigen(gefunden, QStringLiteral("TFReklamation._AufPos_Ermitteln()"));
    const QList<TReklPosition> andere = gefunden.wertOder({});
    grd_Aufpos->setRowCount(int(andere.size()));
    for (int i = 0; i < andere.size(); ++i) {
        const TReklPosition& p = andere.at(i);
        const QStringList werte{QString::number(p.AuftragNr), QString::number(p.Pos), p.ArtikelNr, p.ArtikelBez};
        for (int s = 0; s < werte.size(); ++s)
            grd_Aufpos->setItem(i, s, new QTableWidgetItem(werte.at(s)));
    }
    // isVisibleTo also answers yes while the window itself is not on screen yet, as during the
    // first load. The height is taken before hiding and cut from the window: a panel of 150 turns
    // 760 into 610. Once the panel is hidden the condition fails, so a repeated load does not
    // shrink the window again.
    if (andere.isEmpty() && pnl_Uebernahme->isVisibleTo(this)) {
        const int hoehe = pnl_Uebernahme->height();
        pnl_Uebernahme->hide();
        resize(width(), height() - hoehe);
    }

    // Set only now, because the caption has to name the position finally shown, which may differ
    // from the one in the key.
    findChild<mv::comp::TInfoPanel*>(QStringLiteral("ip_Kopf"))
        ->SetCaption(QStringLiteral("Erfassen oder ändern Sie die Reklamationsdaten zum Auftrag ")
                     + QString::number(AuftragNr) + QStringLiteral(", Position ") + QString::number(AuftragPos));
    const TErgebnis<int> qs = T_dataQS()._QS_Meldung_Get_Satznummer(
        QS_Kontext_Auftragsposition, QString::number(AuftragNr), QString::number(AuftragPos));
    // -1 when it could not be read (the failure shown)
    QSMeldungNummer = _Ergebnis_Zeigen(qs, QStringLiteral("T_dataQS._QS_Meldung_Get_Satznummer")) ? *qs : -1;
    qsKnopfZeigen();
    // The snapshot is read back from the widgets and not copied from the loaded record. Trimmed
    // texts or a reason missing from the list would otherwise count as changes before anything was
    // typed.
    m_stand = daten();
    return true;
}

// Compares what can be changed here: the reason, the five texts and the report path. Both sides
// come from daten() with trimmed texts, so a blank typed at the end of a text is no change, while
// an assigned or removed Word report is one.
bool TFReklamation::Kopf_Geaendert() const
{
    const TReklamationsdaten d = daten();
    return d.Grund != m_stand.Grund || d.Problem != m_stand.Problem || d.Ursache != m_stand.Ursache
        || d.Sofortmassnahmen != m_stand.Sofortmassnahmen || d.LangfristigeMassnahmen != m_stand.LangfristigeMassnahmen
        || d.Massnahmen != m_stand.Massnahmen || d.Dateiname != m_stand.Dateiname;
}

// Saves the record alone; the transfer to other positions and the closing belong to Speichern.
bool TFReklamation::Kopf_Speichern()
{
    return _Reklamationsdaten_Speichern();
}

// Switches the button between its two states, so it must be called whenever QSMeldungNummer
// changes. With a report the click opens it and the separate arrow offers a further one; without a
// report the menu is taken off and only the click remains.
void TFReklamation::qsKnopfZeigen()
{
    const bool vorhanden = QSMeldungNummer > 0;
    btn_QSMeldung->setText(vorhanden ? QStringLiteral("QS-Bericht öffnen") : QStringLiteral("QS-Bericht erstellen"));
    btn_QSMeldung->setToolTip(btn_QSMeldung->text());
    btn_QSMeldung->setPopupMode(vorhanden ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    btn_QSMeldung->setMenu(vorhanden ? pm_QSMeldung : nullptr);
}

int TFReklamation::grund() const
{
    // Without a selection currentData is invalid and toInt would turn it into 0; the explicit -1
    // keeps "no reason" apart from a reason numbered 0.
    return dbc_Reklamationsgrund->currentIndex() < 0 ? -1 : dbc_Reklamationsgrund->currentData().toInt();
}

// The single way from the window to a record. Order, position and original come from members,
// texts are trimmed, and date and user stay at their defaults, as the window only displays them.
TReklamationsdaten TFReklamation::daten() const
{
    TReklamationsdaten d;
    d.Nummer = ReklamationNummer;
    d.AuftragNr = AuftragNr;
    d.Pos = AuftragPos;
    d.OriginalAuftragNr = OriginalAuftragNr;
    d.OriginalPos = OriginalAuftragPos;
    d.Grund = grund();
    d.Problem = mem_Problem->toPlainText().trimmed();
    d.Ursache = mem_Ursache->toPlainText().trimmed();
    d.Sofortmassnahmen = mem_Sofortmassnahmen->toPlainText().trimmed();
    d.LangfristigeMassnahmen = mem_LangfristigeMassnahmen->toPlainText().trimmed();
    d.Massnahmen = mem_Massnahmen->toPlainText().trimmed();
    d.Dateiname = Berichtsdatei;
    return d;
}

// Saves and, on success, brings number, mode and snapshot into line with the stored record. After
// a failure all three stay untouched, so the entries still count as changed and the window can
// save again.
bool TFReklamation::_Reklamationsdaten_Speichern()
{
    if (Modus != 0 && Modus != 1)
        return false;
    // the service keeps one record per position: a save after printing or
    // after another window saved changes that record
    const TErgebnis<int> r = m_dienst->Speichern(daten());
    if (!_Hinweis_Zeigen(r, QStringLiteral("TFReklamation._Reklamationsdaten_Speichern()")))
        return false;
    ReklamationNummer = *r;
    Modus = 1;
    m_stand = daten();
    return true;
}

// The own record is saved before anything is transferred. Once it is stored the window closes with
// mrOk, even if the transfer was declined or failed; if it could not be stored the window stays
// open.
void TFReklamation::Speichern()
{
    if (!_Reklamationsdaten_Speichern())
        return;
    uebertragen(daten());
    setModalResult(mv::vcl::mrOk);
    close();
}

// Writes the given data to the positions marked in the table. With nothing marked it returns
// without asking.
void TFReklamation::uebertragen(const TReklamationsdaten& d)
{
    QList<QPair<int, int>> positionen;
    for (const QModelIndex& i : grd_Aufpos->selectionModel()->selectedRows())
        positionen << qMakePair(grd_Aufpos->item(i.row(), 0)->text().toInt(), grd_Aufpos->item(i.row(), 1)->text().toInt());
    if (positionen.isEmpty())
        return;
    if (messageDlg(QStringLiteral("Möchten Sie obige Reklamationsdaten in die\r\ngewählten Auftragspositionen "
                                  "übertragen?\r\n\r\nHinweis: Bereits bestehende Reklamationsdaten\r\nder jeweiligen "
                                  "Auftragsposition werden hierbei\r\nüberschrieben."),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The selection model promises no row order. Pairs sort by order number, then position:
    // (12,3), (5,7), (12,1) become (5,7), (12,1), (12,3).
    std::sort(positionen.begin(), positionen.end());
    _Hinweis_Zeigen(m_dienst->Uebertragen(d, positionen), QStringLiteral("TFReklamation._Reklamationsdaten_Uebertragen()"));
}

// Saves first because the report finds the complaint by its number: a new complaint gets one only
// here, and changed texts would be missing from the print.
void TFReklamation::Drucken()
{
    if (_Reklamationsdaten_Speichern())
        m_druck->Drucken();
}

// Ends the window with mrOk but saves nothing itself.
void TFReklamation::schliessen()
{
    setModalResult(mv::vcl::mrOk);
    close();
}

// Without a known report it creates one. Otherwise the number of reports for the position decides:
// exactly 1 opens directly, any other count, such as 3, opens the list of the position. The window
// closes only when the report or list was really opened.
void TFReklamation::QSMeldung()
{
    if (QSMeldungNummer <= 0) {
        QSMeldung_Erstellen();
        return;
    }
    const TErgebnis<int> anzahl =
        T_dataQS()._Get_Anzahl_QS_Meldungen_Beleg(QS_Kontext_Auftragsposition, AuftragNr, AuftragPos);
    if (!_Ergebnis_Zeigen(anzahl, QStringLiteral("T_dataQS._Get_Anzahl_QS_Meldungen_Beleg()")))
        return;
    if (*anzahl == 1) {
        if (_QS_Bericht_Oeffnen(QSMeldungNummer))
            schliessen();
        return;
    }
    if (_QS_Berichte_Der_Position_Zeigen(_Hauptfenster(), QS_Kontext_Auftragsposition, AuftragNr, AuftragPos))
        schliessen();
}

void TFReklamation::QSMeldung_Erstellen()
{
    // the window closes with the report: the complaint is kept first (it
    // needs a reason, as the report does)
    if (!_Reklamationsdaten_Speichern())
        return;
    // daten() is called after the save so that the record carries the number just assigned to a
    // new complaint.
    const TErgebnis<int> r = m_dienst->QS_Meldung_Erstellen(daten());
    if (!_Hinweis_Zeigen(r, QStringLiteral("TFReklamation._QS_Meldung_Erstellen()")))
        return;
    // The button is switched before the report is opened: if opening fails the window stays, and
    // the next click opens the existing report and does not create a second one.
    QSMeldungNummer = *r;
    qsKnopfZeigen();
    if (_QS_Bericht_Oeffnen(QSMeldungNummer))
        schliessen();
}

// --- the Word complaint report -------------------------------------------------------------

void TFReklamation::berichtMenueFreigeben()
{
    // A new report can be created only while none is assigned, so an existing reference is not
    // replaced unnoticed. Assigning another one stays possible in both cases.
    const bool da = !Berichtsdatei.trimmed().isEmpty();
    mi_BerichtOeffnen->setEnabled(da);
    mi_BerichtLoeschen->setEnabled(da);
    mi_BerichtNeu->setEnabled(!da);
}

// Tests only that the setting is filled, not that the folder exists on disk. It shows the message
// itself, so callers simply return on false.
bool TFReklamation::verzeichnisDa()
{
    if (!Reklamation_Verzeichnis.trimmed().isEmpty())
        return true;
    messageDlg(QStringLiteral("Das Reklamationsverzeichnis konnte nicht gefunden werden.\r\nBitte setzen Sie sich mit "
                              "einem Mitarbeiter der Fa. Quorvand Software GmbH in\r\nVerbindung und melden Sie dieses "
                              "Problem: Ini-Eintrag für Reklamationsverzeichnis fehlt."),
               MsgType::Warning, mv::vcl::mbOK);
    return false;
}

// Any outcome other than Opened leads to the same message, whatever kept the document from
// opening.
void TFReklamation::Bericht_Oeffnen()
{
    if (!verzeichnisDa())
        return;
    if (Berichtsdatei.trimmed().isEmpty()) {
        messageDlg(QStringLiteral("Zu dieser Reklamation existiert noch kein Reklamationsbericht."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (mv::office::openDocument(Berichtsdatei, mv::office::textDocumentKinds()) != mv::office::OpenResult::Opened)
        messageDlg(QStringLiteral("Der zugewiesene Reklamationsbericht existiert nicht."), MsgType::Information,
                   mv::vcl::mbOK);
}

// Passes the current entries, saved or not, to the service, which returns the path of the
// document. Since the path differs from the snapshot, the window counts as changed until it is
// saved. It is kept even if the document then fails to open.
void TFReklamation::Bericht_Erstellen()
{
    const TErgebnis<QString> b = m_dienst->Reklamationsbericht_Erstellen(daten());
    if (!_Ergebnis_Zeigen(b, QStringLiteral("TFReklamation._Reklamationsbericht_Erstellen()")))
        return;
    // stored with the next save or print
    Berichtsdatei = *b;
    mv::office::openDocument(Berichtsdatei, mv::office::textDocumentKinds());
}

void TFReklamation::Bericht_Zuweisen()
{
    if (!verzeichnisDa())
        return;
    // The dialog starts from the current path and writes the choice into this copy, so cancelling
    // or declining the question leaves Berichtsdatei as it was.
    QString datei = Berichtsdatei;
    if (!_Datei_Dialog(this, QStringLiteral("doc"), QStringLiteral("Reklamationsberichte|*.doc;*.docx;*.odt;*.rtf"),
                       Reklamation_Verzeichnis, QStringLiteral("Reklamationsbericht zuweisen"), datei, true, false, true,
                       true))
        return;
    if (datei.compare(Berichtsdatei, Qt::CaseInsensitive) == 0)
        return;
    // complaint reports are kept in the complaint folder only
    const QString ordner = QDir::cleanPath(QFileInfo(Reklamation_Verzeichnis).absoluteFilePath()) + QLatin1Char('/');
    // The folder ends in a slash so that only its real contents match: with /data/rekla/ the file
    // /data/rekla/a.doc passes and /data/rekla2/a.doc does not. cleanPath resolves "..", so
    // /data/rekla/../a.doc is compared as /data/a.doc and refused. Files in subfolders pass.
    if (!QDir::cleanPath(QFileInfo(datei).absoluteFilePath()).startsWith(ordner)) {
        messageDlg(QStringLiteral("Der Reklamationsbericht muss im Reklamationsverzeichnis liegen:\r\n")
                       + QDir::toNativeSeparators(ordner),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (messageDlg(QStringLiteral("Soll dem Reklamationsauftrag der ausgewählte Bericht zugewiesen werden?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrYes)
        Berichtsdatei = datei;
}

// The emptied path reaches the database with the next save; until then cancelling the window keeps
// the stored reference.
void TFReklamation::Bericht_Loeschen()
{
    // only the reference goes; the file stays
    if (messageDlg(QStringLiteral("Soll der Bericht zu diesem Reklamationsauftrag entfernt werden?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrYes)
        Berichtsdatei.clear();
}

void TFReklamation::Vorlage_Bearbeiten()
{
    if (!verzeichnisDa())
        return;
    // Only a missing template is reported here; other failures to open it pass without a message,
    // unlike in Bericht_Oeffnen.
    if (mv::office::openDocument(T_dataReklamation::Vorlage(), mv::office::textDocumentKinds())
        == mv::office::OpenResult::Missing)
        messageDlg(QStringLiteral("Die Vorlage \"%1\" wurde nicht gefunden.")
                       .arg(QDir::toNativeSeparators(T_dataReklamation::Vorlage())),
                   MsgType::Information, mv::vcl::mbOK);
}
