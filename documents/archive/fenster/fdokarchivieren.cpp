/*
 * Collects dropped files in the module's drop folder and files them into the archive once they
 * have a target group. Dropping copies files into that folder, and switching to the filing page
 * brings the document list in line with it. Each list row carries its own path, class, key words,
 * case and group as column text, so editors and target labels reach a row only through an
 * assignment step. Filing then takes the rows that have a group and removes those that succeeded.
 * The mark column steers removal: J goes, N stays.
 */
#include "documents/archive/fenster/fdokarchivieren.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/daten/tdmshell.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

// Builds both pages in code, connects the signals and only then loads the classes and the folder.
// Without DM_DMS the window still opens, but with no classes to choose and no folder to import
// into.
TFDMS_Dok_Archivieren::TFDMS_Dok_Archivieren(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FDMS_Dok_Archivieren"));
    setWindowTitle(QStringLiteral("Archivierung von Dokumente"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(fensterbau::kopf(
        this, QStringLiteral("Übernahme und Archivierung von Dokumente"),
        QStringLiteral("Zur Übernahme von Dokumente ziehen Sie die Dateien mit der Maus auf das Register Import. E-Mails "
                       "oder E-Mail-Anlagen ziehen Sie ebenfalls mit der Maus in den Import-Bereich. Wechseln Sie "
                       "anschließend auf das Register Archivierung. Hier legen Sie für jedes zu archivierenden Dokument "
                       "die Dokumentenklasse sowie weitere Schlüsselwörter fest. Markieren Sie zunächst die Dokumente, "
                       "die Sie in den Zielbereich z.B. in Bestellung, Auftrag, Vorgang, etc. archivieren möchten. "
                       "Anschließend markieren Sie im gewünschten Zielbereich den Zielordner der Archivierung."),
        80));
    pc_Seiten = fensterbau::benannt(new QTabWidget(this), "pc_Seiten");
    // import: the drop folder
    auto* import = new QWidget(pc_Seiten);
    auto* il = new QVBoxLayout(import);
    tv_Import = fensterbau::benannt(new QTreeWidget(import), "tv_Import");
    tv_Import->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Größe"), QStringLiteral("Typ"),
                                QStringLiteral("Geändert am")});
    tv_Import->setRootIsDecorated(false);
    // A tree receives its drag events at the viewport, not at the tree itself, so both the drop
    // permission and the event filter belong there.
    tv_Import->viewport()->setAcceptDrops(true);
    tv_Import->viewport()->installEventFilter(this);
    il->addWidget(tv_Import);
    il->addWidget(new QLabel(QStringLiteral("Hinweis:\nZiehen Sie Dateien, E-Mails, E-Mail-Anlagen, etc. mit der Maus "
                                            "in den Import-Bereich."),
                             import));
    pc_Seiten->addTab(import, QStringLiteral("Import"));
    // filing
    auto* archiv = new QWidget(pc_Seiten);
    auto* al = new QVBoxLayout(archiv);
    auto* zuordnung = new QGroupBox(QStringLiteral("Dokumentenzuordnung"), archiv);
    auto* zl = new QHBoxLayout(zuordnung);
    zl->addWidget(new QLabel(QStringLiteral("Gruppen-Nummer"), zuordnung));
    lbl_GruppenNr = fensterbau::benannt(new QLabel(zuordnung), "lbl_GruppenNr");
    zl->addWidget(lbl_GruppenNr);
    zl->addWidget(new QLabel(QStringLiteral("Archivieren in ..."), zuordnung));
    lbl_Ziel = fensterbau::benannt(new QLabel(zuordnung), "lbl_Ziel");
    zl->addWidget(lbl_Ziel, 1);
    btn_Zuordnen = mv::vcl::button(zuordnung, QStringLiteral("btn_Zuordnen"), QStringLiteral("Zuordnen"),
                                   QStringLiteral("Dokumente der Ziel-Gruppe zuordnen"));
    zl->addWidget(btn_Zuordnen);
    al->addWidget(zuordnung);
    auto* dokumente = new QGroupBox(QStringLiteral("Dokumente"), archiv);
    auto* dl = new QVBoxLayout(dokumente);
    LV_Dokumente = fensterbau::benannt(new QTreeWidget(dokumente), "LV_Dokumente");
    LV_Dokumente->setHeaderLabels({QStringLiteral("Dateiname"), QStringLiteral("Dokumentenart"),
                                   QStringLiteral("Archivieren in ..."), QString(), QString(), QString(), QString(),
                                   QString(), QString(), QString()});
    // The hidden columns are the row's storage: _Archivieren reads path, class, key words, case
    // and group back from them. Removing or reordering columns therefore has to go along with the
    // sp constants.
    for (int c = spGruppeNr; c <= spMarke; ++c)
        LV_Dokumente->setColumnHidden(c, true);
    LV_Dokumente->setRootIsDecorated(false);
    // Several rows can be selected at once, because target and index data are assigned to the
    // whole selection.
    LV_Dokumente->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV_Dokumente->setSortingEnabled(true);
    LV_Dokumente->sortByColumn(0, Qt::AscendingOrder);
    LV_Dokumente->setContextMenuPolicy(Qt::CustomContextMenu);
    dl->addWidget(LV_Dokumente);
    al->addWidget(dokumente, 1);
    auto* index = new QGroupBox(QStringLiteral("Indexierung"), archiv);
    auto* xl = new QVBoxLayout(index);
    auto* kz = new QHBoxLayout;
    kz->addWidget(new QLabel(QStringLiteral("Dokumentenart"), index));
    cb_Klasse = fensterbau::benannt(new QComboBox(index), "cb_Klasse");
    kz->addWidget(cb_Klasse, 1);
    btn_Zuweisen = mv::vcl::button(index, QStringLiteral("btn_Zuweisen"), QStringLiteral("Indexdaten\r\nZuweisen"));
    kz->addWidget(btn_Zuweisen);
    xl->addLayout(kz);
    xl->addWidget(new QLabel(QStringLiteral("Schlüsselwörter / Verschlagwortung"), index));
    mem_Worte = fensterbau::benannt(new QPlainTextEdit(index), "mem_Worte");
    xl->addWidget(mem_Worte);
    xl->addWidget(new QLabel(QStringLiteral("Hinweis:\nBei Eingabe von Schlüsselwörtern gelten Komma und Semikolon als "
                                            "Trennzeichen."),
                             index));
    lbl_Geaendert = fensterbau::benannt(new QLabel(index), "lbl_Geaendert");
    xl->addWidget(lbl_Geaendert);
    al->addWidget(index);
    pc_Seiten->addTab(archiv, QStringLiteral("Archivierung"));
    l->addWidget(pc_Seiten, 1);
    auto* unten = new QHBoxLayout;
    lbl_Info = fensterbau::benannt(new QLabel(this), "lbl_Info");
    unten->addWidget(lbl_Info, 1);
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    btn_Archivieren = mv::vcl::button(this, QStringLiteral("btn_Archivieren"), QStringLiteral("Archivieren"));
    unten->addWidget(btn_Abbrechen);
    unten->addWidget(btn_Archivieren);
    l->addLayout(unten);

    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { close(); });
    // The slot bodies that can fail run inside guarded, so that an exception does not travel
    // through Qt's signal delivery.
    connect(btn_Archivieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Archivieren(); }); });
    connect(btn_Zuordnen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Zuordnen(); }); });
    connect(btn_Zuweisen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Indexdaten_Zuweisen(false); }); });
    connect(LV_Dokumente, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m;
        m.addAction(QStringLiteral("Dokumente der Ziel-Gruppe zuordnen"), this, [this] { _Zuordnen(); });
        // exec blocks until the menu is closed, which is why the menu can live on the stack.
        m.exec(LV_Dokumente->viewport()->mapToGlobal(p));
    });
    connect(LV_Dokumente, &QTreeWidget::currentItemChanged, this, [this] { auswahlZeigen(); });
    // what the user changes in the editor waits for its assignment
    connect(cb_Klasse, &QComboBox::activated, this, [this] { geaendertSetzen(true); });
    // textChanged also fires when auswahlZeigen loads a row's words, so m_fuellen keeps that from
    // counting as user input. The class box needs no such guard, because activated fires only on a
    // choice made by the user.
    connect(mem_Worte, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_fuellen)
            geaendertSetzen(true);
    });
    // Connected after both pages were added, so building them does not run it. Page 1 is the
    // filing page and matches its rows with the folder on each visit; going back to page 0 reads
    // the folder again.
    connect(pc_Seiten, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            mv::vcl::guarded([this] { _Dokumente_Anzeigen(); });
        else
            importZeigen();
    });

    if (DM_DMS) {
        DM_DMS->ArchiveDialogOpen = true;
        // An existing drop folder is kept, so files left from an earlier dialog show up again.
        if (DM_DMS->DragDropFolder.isEmpty())
            DM_DMS->_OLE_DnD_Verzeichnis_Anlegen();
        const TErgebnis<QStringList> klassen = DM_DMS->_Get_MapList_DokKlasse_Nummer();
        _Ergebnis_Zeigen(klassen, QStringLiteral("TDM_DMS"));
        // Each entry is the class name, a tab and the number: "Rechnung", tab, "7" becomes the
        // label Rechnung with the data 7. The data is stored as an int because auswahlZeigen
        // searches for an int.
        for (const QString& z : klassen.wertOder({}))
            cb_Klasse->addItem(z.section(QLatin1Char('\t'), 0, 0), z.section(QLatin1Char('\t'), 1).toInt());
    }
    geaendertSetzen(false);
    // The page signal has not fired yet, so the first view of the folder has to be asked for here.
    importZeigen();
}

TFDMS_Dok_Archivieren::~TFDMS_Dok_Archivieren()
{
    // Covers a dialog destroyed without going through doClose, for example together with its
    // owner; otherwise the module would go on believing it is open.
    if (DM_DMS)
        DM_DMS->ArchiveDialogOpen = false;
}

void TFDMS_Dok_Archivieren::doClose(mv::vcl::CloseAction& action)
{
    // Cleared at once and not only in the destructor, so that a call arriving before the object is
    // gone makes a new dialog instead of reusing this one.
    if (DM_DMS)
        DM_DMS->ArchiveDialogOpen = false;
    // The base class runs first because it may set the action itself; the assignment after it has
    // the last word.
    mv::vcl::Form::doClose(action);
    // the window frees itself
    action = mv::vcl::CloseAction::Free;
}

QString TFDMS_Dok_Archivieren::Ordner() const
{
    // An empty text stands for no folder, and the callers test for it before they build a path;
    // QDir with an empty path would mean the current directory.
    return DM_DMS ? DM_DMS->DragDropFolder : QString();
}

void TFDMS_Dok_Archivieren::_Set_Ziel_Gruppe_Nr(int Nummer)
{
    // Only remembered and shown here. Rows already in the list keep their group until _Zuordnen
    // copies this one to the selection; -1 means that there is no target.
    m_gruppe = Nummer;
    lbl_GruppenNr->setText(QString::number(Nummer));
}

void TFDMS_Dok_Archivieren::_Set_Vorgang_ID(int Nummer)
{
    // Used in two places: rows newly added from the folder start with this case, and _Zuordnen
    // writes it to the selected rows.
    m_vorgang = Nummer;
}

void TFDMS_Dok_Archivieren::_Set_Ziel_Gruppe_Text(const QString& Text)
{
    m_gruppenText = Text;
    lbl_Ziel->setText(Text);
}

void TFDMS_Dok_Archivieren::geaendertSetzen(bool an)
{
    // Flag and label change together here, so the user sees just when _Indexdaten_Zuweisen has
    // something to assign.
    m_geaendert = an;
    lbl_Geaendert->setText(an ? QStringLiteral("Daten geändert ...") : QString());
}

void TFDMS_Dok_Archivieren::importZeigen()
{
    // The shell module fills the tree when it is there; the rest of the method is the plain
    // listing without it.
    if (dm_Shell) {
        dm_Shell->_Dateien_Anzeigen(Ordner(), tv_Import);
        return;
    }
    tv_Import->clear();
    if (Ordner().isEmpty())
        return;
    // Only files are listed, not subfolders, sorted by name without regard to case. The type is
    // the part after the last dot: "plan.tar.gz" shows GZ.
    for (const QFileInfo& f : QDir(Ordner()).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        new QTreeWidgetItem(tv_Import, {f.fileName(), Tdm_Shell::_Dateigroesse_Text(f.size()), f.suffix().toUpper(),
                                        f.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm"))});
}

QTreeWidgetItem* TFDMS_Dok_Archivieren::_Dokument_Hinzufuegen(const QString& Pfad, int Klasse, const QString& Worte,
                                                             int Vorgang)
{
    // The row belongs to the tree from the start. Its group columns stay empty, so _Archivieren
    // passes it over until _Zuordnen has given it a target.
    auto* item = new QTreeWidgetItem(LV_Dokumente);
    item->setText(spName, QFileInfo(Pfad).fileName());
    if (DM_DMS) {
        const TErgebnis<QString> name = DM_DMS->_Get_DokKlasseName_ByNummer(Klasse);
        // A class name that cannot be read is reported, but the row is still made with its class
        // number and a blank name.
        _Ergebnis_Zeigen(name, QStringLiteral("TDM_DMS"));
        item->setText(spKlasseName, name.wertOder(QString()));
    }
    item->setText(spVorgang, QString::number(Vorgang));
    item->setText(spKlasseNr, QString::number(Klasse));
    item->setText(spPfad, Pfad);
    item->setText(spWorte, Worte);
    item->setText(spMarke, QStringLiteral("N"));
    if (dm_Shell)
        item->setIcon(spName, dm_Shell->IL_WinSys_16().value(dm_Shell->_Get_Icon_Index(Pfad, 0)));
    return item;
}

// Matches the list with the folder by mark and sweep, so that known rows keep their class, words
// and target. With a.pdf and b.pdf listed and b.pdf and c.pdf in the folder, a.pdf keeps its J and
// is removed, b.pdf goes back to N and stays, and c.pdf is added with the default class.
void TFDMS_Dok_Archivieren::_Dokumente_Anzeigen()
{
    int klasse = 1;
    if (!m_standardKlasse.trimmed().isEmpty() && DM_DMS) {
        const TErgebnis<int> nr = DM_DMS->_Get_DokKlasseNr_ByName(m_standardKlasse);
        _Ergebnis_Zeigen(nr, QStringLiteral("TDM_DMS"));
        // Both a failed lookup and an unknown name end below 0 and leave class 1; number 0 would
        // be accepted.
        const int k = nr.wertOder(-1);
        if (k >= 0)
            klasse = k;
    }
    LV_Dokumente->setUpdatesEnabled(false);
    // With sorting on, each text set in the sorted column could move rows while the loops address
    // them by index. It comes back on once all rows are settled.
    LV_Dokumente->setSortingEnabled(false);
    for (int i = 0; i < LV_Dokumente->topLevelItemCount(); ++i)
        LV_Dokumente->topLevelItem(i)->setText(spMarke, QStringLiteral("J"));
    // Without a folder the loop is skipped, every row keeps its J and the list ends up empty.
    const QString ordner = Ordner();
    if (!ordner.isEmpty())
        for (const QFileInfo& f : QDir(ordner).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            QTreeWidgetItem* gefunden = nullptr;
            // Names are compared trimmed and in capitals, so "Plan.PDF" and "plan.pdf" are the
            // same row; the row then takes over the folder's spelling.
            for (int i = 0; i < LV_Dokumente->topLevelItemCount() && !gefunden; ++i)
                if (LV_Dokumente->topLevelItem(i)->text(spName).trimmed().toUpper() == f.fileName().trimmed().toUpper())
                    gefunden = LV_Dokumente->topLevelItem(i);
            if (gefunden) {
                gefunden->setText(spMarke, QStringLiteral("N"));
                gefunden->setText(spName, f.fileName());
            } else {
                _Dokument_Hinzufuegen(f.absoluteFilePath(), klasse, QString(), m_vorgang);
            }
        }
    // Backwards, because taking a row out moves the later ones up by one. takeTopLevelItem hands
    // the item over to the caller, hence the delete.
    for (int i = LV_Dokumente->topLevelItemCount() - 1; i >= 0; --i)
        if (LV_Dokumente->topLevelItem(i)->text(spMarke) == QLatin1String("J"))
            delete LV_Dokumente->takeTopLevelItem(i);
    LV_Dokumente->setSortingEnabled(true);
    LV_Dokumente->setUpdatesEnabled(true);
    geaendertSetzen(false);
}

void TFDMS_Dok_Archivieren::auswahlZeigen()
{
    const QTreeWidgetItem* item = LV_Dokumente->currentItem();
    // There is no current row when the list becomes empty; the editors then keep what they show.
    if (!item)
        return;
    // Set around the loading, because setPlainText fires textChanged like typing does and would
    // mark the data as changed.
    m_fuellen = true;
    const int i = cb_Klasse->findData(item->text(spKlasseNr).toInt());
    if (i >= 0)
        cb_Klasse->setCurrentIndex(i);
    mem_Worte->setPlainText(item->text(spWorte));
    m_fuellen = false;
}

// Writes class and key words from the editors to every selected row. The answer tells the caller
// whether to go on: only Abort gives false. No gives true and leaves the rows as they were, so
// filing continues with their earlier data.
bool TFDMS_Dok_Archivieren::_Indexdaten_Zuweisen(bool Fragen)
{
    // Nothing waiting means nothing to ask or write, and the caller may go on.
    if (!m_geaendert)
        return true;
    if (Fragen) {
        const int antwort = mv::vcl::messageDlg(QStringLiteral("Sie haben die Dokumentendaten geändert. Möchten Sie diese "
                                                               "den ausgewählten Dokumenten zuordnen?"),
                                                mv::vcl::MsgType::Confirmation,
                                                mv::vcl::mbYes | mv::vcl::mbNo | mv::vcl::mbAbort);
        if (antwort == mv::vcl::mrAbort)
            return false;
        if (antwort == mv::vcl::mrNo)
            return true;
    }
    // selectedItems returns a list of its own, so a row that moves because its new text is sorted
    // elsewhere is neither skipped nor visited twice.
    for (QTreeWidgetItem* item : LV_Dokumente->selectedItems()) {
        item->setText(spKlasseNr, QString::number(cb_Klasse->currentData().toInt()));
        item->setText(spKlasseName, cb_Klasse->currentText());
        item->setText(spWorte, mem_Worte->toPlainText());
        item->setText(spMarke, QStringLiteral("N"));
    }
    geaendertSetzen(false);
    return true;
}

void TFDMS_Dok_Archivieren::_Zuordnen()
{
    // Without a target group the selected rows keep what they have.
    if (m_gruppe == -1)
        return;
    for (QTreeWidgetItem* item : LV_Dokumente->selectedItems()) {
        item->setText(spGruppeNr, QString::number(m_gruppe));
        item->setText(spGruppeText, m_gruppenText);
        // The visible target joins text and number: "Auftrag" and 12 give "Auftrag  [12]". Filing
        // does not parse it but reads the number from the hidden group column.
        item->setText(spZiel, m_gruppenText + QStringLiteral("  [") + QString::number(m_gruppe) + QLatin1Char(']'));
        item->setText(spVorgang, QString::number(m_vorgang));
    }
}

bool TFDMS_Dok_Archivieren::_Dokument_Archivieren(const QString& Pfad, int Klasse, const QString& Worte, int Vorgang,
                                                 int Gruppe)
{
    if (!DM_DMS)
        return false;
    lbl_Info->setText(QFileInfo(Pfad).fileName());
    // repaint draws at once; a normal update would wait for the event loop, which does not run
    // while the file is being filed.
    lbl_Info->repaint();
    // the module's filing: key words split at ";", "," and line breaks; the file leaves the drop folder once filed
    const TErgebnis<> r = DM_DMS->_Dokument_Archivieren_Mit_Index(Pfad, QString(), Klasse < 0 ? 1 : Klasse, Gruppe,
                                                                  Vorgang, QString(), Worte, QString(), QString(), true);
    // The error is shown here, and the returned answer lets _Archivieren decide whether the row is
    // done.
    return _Ergebnis_Zeigen(r, QStringLiteral("TFDMS_Dok_Archivieren._Dokument_Archivieren"));
}

// Files the rows that have a target, one after another. A failed one is reported, keeps its mark N
// and stays in the list for another attempt, while the loop goes on with the next.
void TFDMS_Dok_Archivieren::_Archivieren()
{
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die Dokumente, die einer Ziel-Dokumenten-Gruppe zugeordnet sind, "
                                           "jetzt archivieren?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Before the loop, because the loop reads class and words from the rows; editor input assigned
    // later would miss this run.
    if (!_Indexdaten_Zuweisen(true))
        return;
    for (int i = 0; i < LV_Dokumente->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LV_Dokumente->topLevelItem(i);
        const QString gruppe = item->text(spGruppeNr).trimmed();
        // An empty group was never assigned. Of three rows with the groups 12, empty and 15, the
        // first and third are filed and the second remains.
        if (gruppe.isEmpty() || gruppe == QLatin1String("-1"))
            continue;
        if (_Dokument_Archivieren(item->text(spPfad), item->text(spKlasseNr).toInt(), item->text(spWorte),
                                  item->text(spVorgang).toInt(), gruppe.toInt())) {
            // Only marked here; removing the row inside the loop would shift the next one into its
            // place and skip it.
            item->setText(spMarke, QStringLiteral("J"));
            geaendertSetzen(false);
        }
    }
    lbl_Info->clear();
    for (int i = LV_Dokumente->topLevelItemCount() - 1; i >= 0; --i)
        if (LV_Dokumente->topLevelItem(i)->text(spMarke) == QLatin1String("J"))
            delete LV_Dokumente->takeTopLevelItem(i);
    geaendertSetzen(false);
    // Filed documents leave the drop folder, so the import page is read again.
    importZeigen();
}

void TFDMS_Dok_Archivieren::_Dateien_Importieren(const QMimeData* Daten)
{
    const QString ordner = Ordner();
    // A drop without data or without a folder changes nothing.
    if (!Daten || ordner.isEmpty())
        return;
    if (Daten->hasUrls()) {
        for (const QUrl& u : Daten->urls()) {
            const QFileInfo f(u.toLocalFile());
            // Web links and folders are passed over; only existing local files are copied.
            if (!u.isLocalFile() || !f.isFile())
                continue;
            const QString ziel = QDir(ordner).filePath(f.fileName());
            // A file dragged from the drop folder onto the same page would be its own target, so
            // it is left alone. QFile::copy does not overwrite: a file of that name already in the
            // folder stays as it is.
            if (QFileInfo(ziel).absoluteFilePath() != f.absoluteFilePath())
                QFile::copy(f.absoluteFilePath(), ziel);
        }
    } else {
        // named content streams (mail attachments) under their cleaned names
        int index = 0;
        for (const QString& format : Daten->formats()) {
            if (!format.startsWith(QLatin1String("application/x-moltrevo-stream;name=")))
                continue;
            // Everything after the first equals sign is the name, so "name=a=b.txt" gives
            // "a=b.txt". The index counts only the streams, not the other formats, and is passed
            // along for the file name.
            QFile f(QDir(ordner).filePath(TDM_DMS::_Stream_Dateiname(format.section(QLatin1Char('='), 1), index++)));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(Daten->data(format));
        }
    }
    importZeigen();
}

bool TFDMS_Dok_Archivieren::eventFilter(QObject* o, QEvent* e)
{
    if (o == tv_Import->viewport()) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            // Both event kinds can be cast to QDragMoveEvent, since QDragEnterEvent derives from
            // it. Without a folder the drag is not accepted, so the user sees that nothing can be
            // dropped.
            if (!Ordner().isEmpty())
                static_cast<QDragMoveEvent*>(e)->acceptProposedAction();
            // Returning true keeps the event from the tree, whose own drag handling would
            // otherwise decide on it.
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            _Dateien_Importieren(d->mimeData());
            d->acceptProposedAction();
            return true;
        }
    }
    return mv::vcl::Form::eventFilter(o, e);
}
