// The archive window's pages "In Bearbeitung" (the user's check-outs) and
// "Lokal ausgelagert" (a local folder with copies of checked-out files):
// opening, printing, releasing and discarding check-outs, the version
// comment, moving a checked-out file into a local folder and back.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "core/forms/ergebnisanzeige.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/fenster/archivansprache.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/daten/tdmshell.h"
#include "documents/shell/shellergebnis.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

// the columns of a check-out item the list fills beyond the shown ones
constexpr int kSpalteLokal = 4;
// These numbers must match the order of the header labels in checkOutSeitenAnlegen: "Pfad" is the
// label at index 6 and "Nummer" the one at 7. Both columns are hidden and serve the commands as
// storage.
constexpr int kSpalteDatei = 6;
constexpr int kSpalteNummer = 7;
// the full path of a file of the local-copy page
constexpr int kSpalteLokalPfad = 4;

// Trims the folder name and removes trailing separators of both kinds, keeping a lone "/":
// "/home/lokal/" becomes "/home/lokal".
QString ohneTrenner(QString Pfad)
{
    Pfad = Pfad.trimmed();
    while (Pfad.size() > 1 && (Pfad.endsWith(QLatin1Char('/')) || Pfad.endsWith(QLatin1Char('\\'))))
        Pfad.chop(1);
    return Pfad;
}

QString anf(const QString& t)
{
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Asks a yes/no question as a warning. Any other way of leaving the dialog than with yes counts as
// a no.
bool ja(const QString& Text)
{
    return mv::vcl::messageDlg(Text, mv::vcl::MsgType::Warning, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

} // namespace

// Builds the contents of both pages and connects their menus. The two lists, the page pnl_Lokal
// and the layout of Bearbeitung must already exist. Both lists get this window as event filter on
// their viewports, which is where checkOutEreignis expects the mouse and drop events.
void TFDMS_DokuArchiv::checkOutSeitenAnlegen(QWidget* Bearbeitung)
{
    // --- "In Bearbeitung" ----------------------------------------------------------------------
    lv_CheckOut->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Version"), QStringLiteral("Status"),
                                  QStringLiteral("Geöffnet am"), QStringLiteral("Lokal ausgelagert"),
                                  QStringLiteral("Version - Info"), QStringLiteral("Pfad"), QStringLiteral("Nummer"),
                                  QStringLiteral("Code"), QStringLiteral("Dokument-Nr.")});
    // Column 1 is left out and keeps its default width.
    for (const auto& [spalte, breite] : {std::pair{0, 250}, {2, 60}, {3, 100}, {4, 200}, {5, 150}})
        lv_CheckOut->setColumnWidth(spalte, breite);
    // Columns 6 to 9 carry data for the commands and are not meant for the user.
    for (int spalte = kSpalteDatei; spalte <= 9; ++spalte)
        lv_CheckOut->setColumnHidden(spalte, true);
    lv_CheckOut->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv_CheckOut->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // not see the start of a drag.
    lv_CheckOut->viewport()->installEventFilter(this);

    pm_CheckOut = new QMenu(this);
    pm_CheckOut->setObjectName(QStringLiteral("pm_CheckOut"));
    // Creates one entry of the check-out menu. The command is copied into the connection, since
    // the parameter is gone by the time the entry is chosen.
    const auto eintrag = [this](const char* name, const QString& text, std::function<void()> tat) {
        QAction* a = pm_CheckOut->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [tat] { mv::vcl::guarded(tat); });
        return a;
    };
    mi_CO_VersionInfo = eintrag("mi_CO_VersionInfo", QStringLiteral("Version-Info bearbeiten"), [this] {
        const QList<QTreeWidgetItem*> l = _CheckOut_Gewaehlt();
        // The comment belongs to a single document, so with several entries chosen nothing
        // happens.
        if (l.size() == 1 && DM_DMS) {
            _Ergebnis_Zeigen(Archiv_Version_Info_Bearbeiten(*DM_DMS, l.first()->text(kSpalteNummer).toInt()),
                             QStringLiteral("TFDMS_DokuArchiv.VersionInfo"));
            DM_DMS->_CheckOut_Listen_Aktualisieren();
        }
    });
    pm_CheckOut->addSeparator();
    // The first number is the operation for _CheckOut_Datei_Ausfuehren: 1 opens, 2 prints and 3
    // opens the check-out folder. The second is passed on as ShowCmd.
    mi_CO_Oeffnen = eintrag("mi_CO_Oeffnen", QStringLiteral("Öffnen"), [this] { _CheckOut_Datei_Ausfuehren(1, 1); });
    mi_CO_Drucken = eintrag("mi_CO_Drucken", QStringLiteral("Drucken"), [this] { _CheckOut_Datei_Ausfuehren(2, 2); });
    mi_CO_Drucken->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    pm_CheckOut->addSeparator();
    mi_CO_Freigeben = eintrag("mi_CO_Freigeben", QStringLiteral("Freigeben"), [this] { _Freigeben(); });
    mi_CO_Verwerfen = eintrag("mi_CO_Verwerfen", QStringLiteral("Verwerfen"), [this] { _Verwerfen(); });
    pm_CheckOut->addSeparator();
    mi_CO_Verzeichnis = eintrag("mi_CO_Verzeichnis", QStringLiteral("CheckOut-Verzeichnis öffnen"),
                                [this] { _CheckOut_Datei_Ausfuehren(3, 1); });
    pm_CheckOut->addSeparator();
    mi_CO_Auslagern = eintrag("mi_CO_Auslagern", QStringLiteral("Dokument in das lokale Verzeichnis auslagern"),
                              [this] { _Dokumente_Auslagern(); });
    mi_CO_LokalAnzeigen = eintrag("mi_CO_LokalAnzeigen", QStringLiteral("Lokales Verzeichnis anzeigen"), [this] {
        const QList<QTreeWidgetItem*> l = _CheckOut_Gewaehlt();
        // With several entries chosen the topmost decides. If it has no local copy, the text is
        // empty and the command ends.
        const QString kopie = l.isEmpty() ? QString() : l.first()->text(kSpalteLokal).trimmed();
        if (kopie.isEmpty())
            return;
        const QString ordner = QFileInfo(kopie).absolutePath();
        // The edit line is set explicitly, because _Lokales_Verzeichnis_Anzeigen fills it only
        // when it is empty.
        edt_LokalOrdner->setText(ordner);
        _Lokales_Verzeichnis_Anzeigen(ordner);
        pc_Seiten->setCurrentWidget(pnl_Lokal);
    });
    mi_CO_LokalExplorer = eintrag("mi_CO_LokalExplorer", QStringLiteral("Lokales Verzeichnis öffnen (Explorer)"), [this] {
        const QList<QTreeWidgetItem*> l = _CheckOut_Gewaehlt();
        const QString kopie = l.isEmpty() ? QString() : l.first()->text(kSpalteLokal).trimmed();
        if (!kopie.isEmpty() && dm_Shell)
            _Shell_Ergebnis_Zeigen(
                dm_Shell->_Datei_Ausfuehren(3, QFileInfo(kopie).absolutePath(), QString(), QString(), 1));
    });
    lv_CheckOut->addAction(mi_CO_Drucken);
    connect(pm_CheckOut, &QMenu::aboutToShow, this, [this] { _CheckOut_Menue_Aktualisieren(); });
    connect(lv_CheckOut, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        _CheckOut_Menue_Aktualisieren();
        pm_CheckOut->popup(lv_CheckOut->viewport()->mapToGlobal(p));
    });
    connect(lv_CheckOut, &QTreeWidget::itemDoubleClicked, this,
            [this] { mv::vcl::guarded([this] { _CheckOut_Datei_Ausfuehren(1, 1); }); });
    // the local copy of the chosen entry is selected on the local-copy page
    connect(lv_CheckOut, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // There is no current item when the list is emptied, for example.
        if (!item)
            return;
        // Both paths are trimmed and upper-cased, so differences in case do not prevent a match. A
        // copy is found only while the local page shows the folder it lies in.
        const QString kopie = item->text(kSpalteLokal).trimmed().toUpper();
        if (kopie.isEmpty())
            return;
        for (int i = 0; i < lv_Lokal->topLevelItemCount(); ++i) {
            QTreeWidgetItem* datei = lv_Lokal->topLevelItem(i);
            if (datei->text(kSpalteLokalPfad).trimmed().toUpper() == kopie) {
                lv_Lokal->setCurrentItem(datei);
                lv_Lokal->scrollToItem(datei);
                break;
            }
        }
    });

    // The button row is found by its position: it must be the second entry in the layout of the
    // page. If that entry is not a box layout, the button is still created and connected but not
    // placed in a row.
    auto* bz = qobject_cast<QBoxLayout*>(Bearbeitung->layout()->itemAt(1)->layout());
    btn_Verwerfen = new QPushButton(QStringLiteral("Verwerfen"), Bearbeitung);
    btn_Verwerfen->setObjectName(QStringLiteral("btn_Verwerfen"));
    btn_Verwerfen->setToolTip(QStringLiteral("Dokument freigeben, Änderungen am Dokument werden nicht übernommen"));
    if (bz)
        bz->addWidget(btn_Verwerfen);
    connect(btn_Verwerfen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Verwerfen(); }); });

    // --- "Lokal ausgelagert" ---------------------------------------------------------------------
    auto* v = new QVBoxLayout(pnl_Lokal);
    lbl_LokalOrdner = new QLabel(pnl_Lokal);
    lbl_LokalOrdner->setObjectName(QStringLiteral("lbl_LokalOrdner"));
    v->addWidget(lbl_LokalOrdner);
    auto* zeile = new QHBoxLayout;
    edt_LokalOrdner = new QLineEdit(pnl_Lokal);
    edt_LokalOrdner->setObjectName(QStringLiteral("edt_LokalOrdner"));
    zeile->addWidget(edt_LokalOrdner, 1);
    auto* waehlen = new QToolButton(pnl_Lokal);
    waehlen->setObjectName(QStringLiteral("btn_LokalOrdnerWaehlen"));
    waehlen->setText(QStringLiteral("..."));
    zeile->addWidget(waehlen);
    btn_Ansicht_Aktualisieren = new QToolButton(pnl_Lokal);
    btn_Ansicht_Aktualisieren->setObjectName(QStringLiteral("btn_Ansicht_Aktualisieren"));
    btn_Ansicht_Aktualisieren->setText(QStringLiteral("Ansicht aktualisieren"));
    // The button has two parts: a click on its face lists the folder again, the arrow opens the
    // menu with the recent folders.
    btn_Ansicht_Aktualisieren->setPopupMode(QToolButton::MenuButtonPopup);
    pm_Verzeichnisse = new QMenu(btn_Ansicht_Aktualisieren);
    pm_Verzeichnisse->setObjectName(QStringLiteral("pm_Verzeichnisse"));
    // Ten entries are created once and without text. _Verzeichnis_In_Menue fills them and hides
    // the spare ones each time the menu opens.
    for (int i = 0; i < 10; ++i) {
        QAction* a = pm_Verzeichnisse->addAction(QString());
        a->setObjectName(QStringLiteral("mi_Verzeichnis%1").arg(i + 1));
        // The text of the entry is the folder itself, so it must not be decorated or shortened for
        // display.
        connect(a, &QAction::triggered, this, [this, a] {
            edt_LokalOrdner->setText(a->text());
            mv::vcl::guarded([this, a] { _Lokales_Verzeichnis_Anzeigen(a->text()); });
        });
        mi_Verzeichnisse << a;
    }
    connect(pm_Verzeichnisse, &QMenu::aboutToShow, this, [this] { _Verzeichnis_In_Menue(); });
    btn_Ansicht_Aktualisieren->setMenu(pm_Verzeichnisse);
    zeile->addWidget(btn_Ansicht_Aktualisieren);
    v->addLayout(zeile);
    lv_Lokal->setParent(pnl_Lokal);
    lv_Lokal->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Größe"), QStringLiteral("Typ"),
                               QStringLiteral("Geändert am"), QStringLiteral("Pfad")});
    for (const auto& [spalte, breite] : {std::pair{0, 200}, {1, 100}, {2, 150}, {3, 100}})
        lv_Lokal->setColumnWidth(spalte, breite);
    lv_Lokal->headerItem()->setTextAlignment(1, Qt::AlignRight);
    lv_Lokal->setColumnHidden(kSpalteLokalPfad, true);
    lv_Lokal->setRootIsDecorated(false);
    lv_Lokal->setAcceptDrops(true);
    // Drops reach the viewport of the list, where the event filter takes them over.
    lv_Lokal->viewport()->setAcceptDrops(true);
    lv_Lokal->viewport()->installEventFilter(this);
    lv_Lokal->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(lv_Lokal, 1);
    pm_Lokal = new QMenu(this);
    pm_Lokal->setObjectName(QStringLiteral("pm_Lokal"));
    // Returns the full path of the current file from the hidden column, or an empty string if none
    // is current. The connections below copy this helper, because it ends with this method.
    const auto lokaleDatei = [this] {
        const QTreeWidgetItem* i = lv_Lokal->currentItem();
        return i ? i->text(kSpalteLokalPfad).trimmed() : QString();
    };
    mi_Lokal_Oeffnen = pm_Lokal->addAction(QStringLiteral("Dokument Öffnen"));
    connect(mi_Lokal_Oeffnen, &QAction::triggered, this, [lokaleDatei] {
        const QString d = lokaleDatei();
        if (!d.isEmpty() && dm_Shell)
            mv::vcl::guarded(
                [d] { _Shell_Ergebnis_Zeigen(dm_Shell->_Datei_Ausfuehren(1, d, QString(), QString(), 1)); });
    });
    mi_Lokal_Verzeichnis = pm_Lokal->addAction(QStringLiteral("Verzeichnis öffnen"));
    connect(mi_Lokal_Verzeichnis, &QAction::triggered, this, [lokaleDatei] {
        const QString d = lokaleDatei();
        if (!d.isEmpty() && dm_Shell)
            mv::vcl::guarded(
                [d] {
                    _Shell_Ergebnis_Zeigen(
                        dm_Shell->_Datei_Ausfuehren(3, QFileInfo(d).absolutePath(), QString(), QString(), 1));
                });
    });
    connect(lv_Lokal, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pm_Lokal->popup(lv_Lokal->viewport()->mapToGlobal(p)); });
    // The double click triggers the menu action, so both share one command.
    connect(lv_Lokal, &QTreeWidget::itemDoubleClicked, this, [this] { mi_Lokal_Oeffnen->trigger(); });
    connect(waehlen, &QToolButton::clicked, this, [this] {
        const QString o = QFileDialog::getExistingDirectory(this, QStringLiteral("Lokales Verzeichnis"),
                                                            edt_LokalOrdner->text());
        // An empty result means that the user cancelled the selection; the folder shown stays.
        if (o.isEmpty())
            return;
        edt_LokalOrdner->setText(o);
        mv::vcl::guarded([this, o] { _Lokales_Verzeichnis_Anzeigen(o); });
    });
    // Used by the button and by the Enter key, so both show the folder now in the edit line.
    const auto aktualisieren = [this] {
        mv::vcl::guarded([this] { _Lokales_Verzeichnis_Anzeigen(edt_LokalOrdner->text()); });
    };
    connect(btn_Ansicht_Aktualisieren, &QToolButton::clicked, this, aktualisieren);
    connect(edt_LokalOrdner, &QLineEdit::returnPressed, this, aktualisieren);
}

// Returns the chosen entries from top to bottom. Several commands take first() as the leading
// entry, and the selection by itself promises no order: rows 5 and 2 come back as 2 and 5.
QList<QTreeWidgetItem*> TFDMS_DokuArchiv::_CheckOut_Gewaehlt() const
{
    QList<QTreeWidgetItem*> l = lv_CheckOut->selectedItems();
    std::sort(l.begin(), l.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return lv_CheckOut->indexOfTopLevelItem(a) < lv_CheckOut->indexOfTopLevelItem(b);
    });
    return l;
}

// Sets the enabled state of the menu entries from the current selection, just before the menu
// opens.
void TFDMS_DokuArchiv::_CheckOut_Menue_Aktualisieren()
{
    const QList<QTreeWidgetItem*> l = _CheckOut_Gewaehlt();
    const bool eins = l.size() == 1;
    const bool welche = !l.isEmpty();
    // Whether a local copy exists is read from the topmost chosen entry alone, even if several are
    // chosen. It decides between moving out and opening the local folder.
    const bool lokal = welche && !l.first()->text(kSpalteLokal).trimmed().isEmpty();
    mi_CO_VersionInfo->setEnabled(eins);
    for (QAction* a : {mi_CO_Oeffnen, mi_CO_Drucken, mi_CO_Freigeben, mi_CO_Verwerfen, mi_CO_Verzeichnis})
        a->setEnabled(welche);
    mi_CO_Auslagern->setEnabled(welche && !lokal);
    mi_CO_LokalAnzeigen->setEnabled(eins);
    mi_CO_LokalExplorer->setEnabled(lokal);
}

// Runs the shell operation once for each chosen entry. Without the shell module nothing happens.
void TFDMS_DokuArchiv::_CheckOut_Datei_Ausfuehren(int Operation, int ShowCmd)
{
    if (!dm_Shell)
        return;
    for (QTreeWidgetItem* i : _CheckOut_Gewaehlt()) {
        QString datei = i->text(kSpalteDatei);
        // A document that was moved out is worked on in its local copy, so that file is opened or
        // printed in place of the one in the check-out folder.
        const QString lokal = i->text(kSpalteLokal).trimmed();
        if (!lokal.isEmpty())
            datei = lokal;
        // Operation 3 shows the check-out folder itself, even for entries with a local copy; the
        // local folder has its own menu entry.
        if (Operation == 3)
            datei = QFileInfo(i->text(kSpalteDatei)).absolutePath();
        _Shell_Ergebnis_Zeigen(dm_Shell->_Datei_Ausfuehren(Operation, datei, QString(), QString(), ShowCmd));
    }
}

// Brings the local copy back over the checked-out file before the check-in. The result tells the
// caller whether to go on with this document. If the local copy is missing, the user decides: yes
// returns true without any copying, and the check-in goes on with the file in the check-out
// folder.
bool TFDMS_DokuArchiv::_Lokale_Kopie_Zurueckholen(const QString& Ziel, const QString& Quelle, bool Loeschen)
{
    if (!QFileInfo::exists(Quelle))
        return ja(QStringLiteral("Das lokal ausgelagerte Dokument ") + anf(Quelle)
                  + QStringLiteral(" ist nicht vorhanden.\r\n\r\nMöchten Sie fortsetzen?"));
    // A file still open elsewhere may hold unsaved changes, so it is not taken back. Without the
    // shell module the write permission serves as a substitute test.
    if (dm_Shell ? dm_Shell->_Datei_In_Benutzung(Quelle) : !QFileInfo(Quelle).isWritable()) {
        mv::vcl::messageDlg(QStringLiteral("Das Dokument ") + anf(Quelle) + QStringLiteral(" befindet sich ")
                                + QStringLiteral("im Zugriff einer anderen Anwendung.\r\n\r\nBitte schließen Sie "
                                                 "zunächst das Dokument."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // the checked-out copy may be read-only; the local copy replaces it
    if (QFileInfo::exists(Ziel)) {
        // QFile::copy does not overwrite, so the old file has to go first, and on Windows a
        // read-only file cannot be removed until it is made writable.
        QFile::setPermissions(Ziel, QFile::permissions(Ziel) | QFileDevice::WriteOwner);
        QFile::remove(Ziel);
    }
    const bool kopiert = QFile::copy(Quelle, Ziel);
    // The local file is deleted only after a successful copy. The target was removed above, so
    // until then this is the one remaining file with the user's changes.
    if (kopiert && Loeschen && !Quelle.isEmpty() && QFileInfo::exists(Quelle))
        QFile::remove(Quelle);
    return kopiert;
}

// Ends the chosen check-outs in two stages. First each local copy is fetched back and the entry
// noted for check-in; then the noted documents are prepared, indexed by the user and registered
// together. Verwerfen is stored with each entry and tells the module not to take over the changes.
// Failures are shown, and the run goes on with the next document.
void TFDMS_DokuArchiv::_CheckIn(bool Verwerfen)
{
    const QList<QTreeWidgetItem*> l = _CheckOut_Gewaehlt();
    if (l.isEmpty() || !DM_DMS)
        return;
    const QString routine = QStringLiteral("TFDMS_DokuArchiv._CheckIn");
    for (qsizetype n = l.size() - 1; n >= 0; --n) {
        QTreeWidgetItem* i = l[n];
        const int nr = i->text(kSpalteNummer).toInt();
        const QString lokal = i->text(kSpalteLokal).trimmed();
        // An entry whose local copy could not be fetched is skipped whole: it keeps its local path
        // and is not noted for check-in.
        if (!lokal.isEmpty() && !_Lokale_Kopie_Zurueckholen(i->text(kSpalteDatei), lokal, true))
            continue;
        // An empty folder deletes the stored place of the local copy. The column is cleared next,
        // so that the status call gets the item without a local path.
        _Ergebnis_Zeigen(DM_DMS->_Set_CheckOut_Lokal_Dir(nr, QString()), routine);
        i->setText(kSpalteLokal, QString());
        TDM_DMS::_CheckOut_Eintrag_Status(i);
        DM_DMS->_CheckIn_Vormerken(nr, Verwerfen);
    }
    // the index data of each write check-out edited before anything is registered
    QList<TCheckInVorlage> vorlagen, indexiert;
    // Fills vorlagen with the documents to be indexed and returns one result for each step, all of
    // which are shown.
    for (const TErgebnis<>& r : DM_DMS->_CheckIn_Vorbereiten(vorlagen))
        _Ergebnis_Zeigen(r, routine);
    // A document whose index dialog is cancelled does not reach indexiert and is therefore not
    // handed over for registration. With three templates and one cancelled, two are passed on.
    for (const TCheckInVorlage& v : std::as_const(vorlagen))
        if (DM_DMS->indexieren(*v.Daten))
            indexiert << v;
    for (const TErgebnis<>& r : DM_DMS->_Dokumente_Einchecken(indexiert))
        _Ergebnis_Zeigen(r, routine);
    // After the check-in the list is read anew before the views are refreshed. The item pointers
    // in l should not be used past this point.
    _Ergebnis_Zeigen(DM_DMS->_CheckOut_Liste_Lesen(), routine);
    DM_DMS->_CheckOut_Listen_Aktualisieren();
    _Lokales_Verzeichnis_Anzeigen(edt_LokalOrdner->text());
}

// Releases without a question, since the changes are kept.
void TFDMS_DokuArchiv::_Freigeben()
{
    _CheckIn(false);
}

void TFDMS_DokuArchiv::_Verwerfen()
{
    // Tested before the question, so that no warning about lost changes appears when nothing is
    // chosen.
    if (_CheckOut_Gewaehlt().isEmpty())
        return;
    if (!ja(QStringLiteral("Mit \"Verwerfen\" geben Sie Dokumente frei, bei denen Änderungen am Dokument nicht "
                           "übernommen werden. Änderungen am Dokument gehen verloren!\r\n\r\nMöchten Sie fortsetzen?")))
        return;
    _CheckIn(true);
}

// Moves the chosen check-outs into the folder of the edit line. The folder is not created: an
// empty or unreachable one ends the command with a message before any document is touched.
void TFDMS_DokuArchiv::_Dokumente_Auslagern()
{
    const QList<QTreeWidgetItem*> l = _CheckOut_Gewaehlt();
    if (l.isEmpty() || !DM_DMS)
        return;
    const QString ordner = ohneTrenner(edt_LokalOrdner->text());
    if (ordner.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie zunächst ein gültiges lokales Auslagerungsverzeichnis an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!QFileInfo(ordner).isDir()) {
        mv::vcl::messageDlg(QStringLiteral("Das lokale Auslagerungsverzeichnis ") + anf(ordner)
                                + QStringLiteral(" existiert nicht oder es kann auf das Verzeichnis nicht ")
                                + QStringLiteral("zugegriffen werden."),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    for (QTreeWidgetItem* i : l) {
        // Declared inside the loop, so that an entry whose move fails does not inherit the path of
        // the one before.
        QString neu;
        const QString routine = QStringLiteral("TFDMS_DokuArchiv._Dokumente_Auslagern");
        _Ergebnis_Zeigen(_Mit_Rueckfrage(
                             [&](bool ja) {
                                 // The parameter "ja" carries the user's answer and hides the
                                 // question function of the same name inside this lambda. The
                                 // module receives the path of the checked-out file and reports
                                 // the new one through "neu".
                                 return DM_DMS->_Dokument_Auslagern(i->text(kSpalteNummer).toInt(), ordner, neu,
                                                                    i->text(kSpalteDatei), ja);
                             },
                             routine),
                         routine);
        // The new path makes the other commands work on the local copy from now on. If the module
        // reports none, the column stays empty and the entry counts as not moved out.
        i->setText(kSpalteLokal, neu);
        TDM_DMS::_CheckOut_Eintrag_Status(i);
    }
    _Lokales_Verzeichnis_Anzeigen(ordner);
}

// Lists a folder on the local page and has the module remember it. All ways to change the folder
// end here: edit line, selection dialog, recent folders, drop and the refresh after a check-out or
// check-in.
void TFDMS_DokuArchiv::_Lokales_Verzeichnis_Anzeigen(const QString& Ordner)
{
    // A folder already in the edit line is kept, so the label can show another one, for instance
    // after a drop. Callers that want both to agree set the edit line themselves.
    if (edt_LokalOrdner->text().trimmed().isEmpty())
        edt_LokalOrdner->setText(Ordner);
    lbl_LokalOrdner->setText(Ordner);
    lbl_LokalOrdner->setToolTip(Ordner);
    // Without the shell module the list is emptied, so that no files of the previous folder stand
    // under the new name.
    if (dm_Shell)
        dm_Shell->_Dateien_Anzeigen(Ordner, lv_Lokal);
    else
        lv_Lokal->clear();
    if (DM_DMS)
        DM_DMS->_Verzeichnis_Merken(Ordner);
}

// Fills the ten entries with the remembered folders. value() gives an empty string past the end of
// the list, and such entries are hidden: with three folders, three entries show and seven do not.
void TFDMS_DokuArchiv::_Verzeichnis_In_Menue()
{
    const QStringList ordner = DM_DMS ? DM_DMS->RecentFolders : QStringList();
    for (qsizetype i = 0; i < mi_Verzeichnisse.size(); ++i) {
        mi_Verzeichnisse[i]->setText(ordner.value(i));
        mi_Verzeichnisse[i]->setVisible(!ordner.value(i).trimmed().isEmpty());
    }
}

// Handles mouse and drop events of both lists; true means that the event is used up. Events can
// arrive before the pages are built, so nothing is handled until both lists and pm_Lokal exist.
bool TFDMS_DokuArchiv::checkOutEreignis(QObject* o, QEvent* e)
{
    // dragging the checked-out files of the chosen entries out of the list
    if (!lv_CheckOut || !lv_Lokal || !pm_Lokal)
        return false;
    if (o == lv_CheckOut->viewport()) {
        // The position is only remembered here. The event goes on to the list, which needs it for
        // the selection.
        if (e->type() == QEvent::MouseButtonPress)
            m_coZiehStart = static_cast<QMouseEvent*>(e)->position().toPoint();
        // A drag begins only once the pointer has moved far enough with the left button held, so
        // that a shaky click does not start one. With a limit of 10, moving from (20,20) to
        // (26,23) makes 9 and does nothing, while (26,24) makes 10 and starts it.
        if (e->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)
            && (static_cast<QMouseEvent*>(e)->position().toPoint() - m_coZiehStart).manhattanLength()
                   >= QApplication::startDragDistance()
            && !_CheckOut_Gewaehlt().isEmpty()) {
            auto* daten = new QMimeData;
            QList<QUrl> urls;
            // The files in the check-out folder are dragged, even for entries that have a local
            // copy.
            for (QTreeWidgetItem* i : _CheckOut_Gewaehlt())
                urls << QUrl::fromLocalFile(i->text(kSpalteDatei));
            daten->setUrls(urls);
            auto* drag = new QDrag(lv_CheckOut);
            // The drag object takes over the data, and Qt disposes of the drag itself, so neither
            // is deleted here.
            drag->setMimeData(daten);
            if (!_CheckOut_Gewaehlt().first()->icon(0).isNull())
                drag->setPixmap(_CheckOut_Gewaehlt().first()->icon(0).pixmap(16, 16));
            // The call returns only when the drag has ended. Copying is the default action, so a
            // plain drop leaves the checked-out file in its place.
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
            return true;
        }
        return false;
    }
    // files dropped onto the local-copy page show their folder
    if (o == lv_Lokal->viewport()) {
        // Both events have to be accepted, or the list would refuse the drop. The cast is valid
        // because Qt derives the enter and move events from the drop event.
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasUrls()) {
                // The pointer shows a copy as the action, so the source does not expect its files
                // to be moved away.
                d->setDropAction(Qt::CopyAction);
                d->accept();
                return true;
            }
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            const QList<QUrl> urls = d->mimeData()->urls();
            // A drop without file addresses is used up without effect. Of several files only the
            // first counts, since one folder is shown.
            if (urls.isEmpty())
                return true;
            _Lokal_Abgelegt(urls.first().toLocalFile());
            d->acceptProposedAction();
            return true;
        }
    }
    return false;
}

// Shows the folder belonging to a dropped file; the file itself is neither copied nor moved.
// "/tmp/a/plan.dwg" leads to "/tmp/a", and a dropped folder is taken as it is.
void TFDMS_DokuArchiv::_Lokal_Abgelegt(const QString& Datei)
{
    const QFileInfo info(Datei);
    const QString ordner = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // If the folder does not exist or cannot be reached, the present view stays.
    if (!QFileInfo(ordner).isDir())
        return;
    mv::vcl::guarded([this, ordner] { _Lokales_Verzeichnis_Anzeigen(ordner); });
}
