// The archive window's filing page beyond its files: the document class
// of each file (a choice of the archive's classes), the key words of the
// current file ("Indexierung"), and the grid's menu.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/daten/tdmshell.h"
#include "documents/shell/shellergebnis.h"
#include "platform/vcl/screen.h"

namespace {

// the columns of the filing table
constexpr int kSpalteName = 1;
constexpr int kSpalteKlasse = 2;
constexpr int kSpalteFunktion = 3;
constexpr int kSpalteIndex = 4;

} // namespace

// Runs once on a page that already has tv_Ablage, a layout on its parent widget and pm_Ablage.
// Everything set up here finds a file by the table row's position, so top-level row i must stay
// the row of m_ablage[i]. The handlers check the range first, because indexOfTopLevelItem gives -1
// when no row is current.
void TFDMS_DokuArchiv::ablageSeiteErgaenzen()
{
    // The labels' order must match the column constants above: "Dokumententyp" is column 2,
    // "Funktion" 3 and "Änderungsindex" 4.
    tv_Ablage->setHeaderLabels({QString(), QStringLiteral("Dateiname"), QStringLiteral("Dokumententyp"),
                                QStringLiteral("Funktion"), QStringLiteral("Änderungsindex"), QStringLiteral("Typ"),
                                QStringLiteral("Größe"), QStringLiteral("Geändert am"), QStringLiteral("Drag && Drop")});

    // the key words of the current file
    gb_Indexierung = new QGroupBox(QStringLiteral("Indexierung"), tv_Ablage->parentWidget());
    gb_Indexierung->setObjectName(QStringLiteral("gb_Indexierung"));
    gb_Indexierung->setCheckable(true);
    gb_Indexierung->setChecked(false);
    auto* il = new QVBoxLayout(gb_Indexierung);
    auto* hinweis = new QLabel(QStringLiteral("Geben Sie hier zum gewählten Dokument zusätzliche Schlüsselwörter an."),
                               gb_Indexierung);
    il->addWidget(hinweis);
    mem_KeyWords = new QPlainTextEdit(gb_Indexierung);
    mem_KeyWords->setObjectName(QStringLiteral("mem_KeyWords"));
    il->addWidget(mem_KeyWords);
    // The box was unchecked before toggled was connected, so the handler has not run yet and the
    // content has to be hidden by hand once.
    hinweis->setVisible(false);
    mem_KeyWords->setVisible(false);
    connect(gb_Indexierung, &QGroupBox::toggled, this, [hinweis, this](bool auf) {
        hinweis->setVisible(auf);
        mem_KeyWords->setVisible(auf);
    });
    tv_Ablage->parentWidget()->layout()->addWidget(gb_Indexierung);
    connect(tv_Ablage, &QTreeWidget::currentItemChanged, this, [this] {
        const int i = tv_Ablage->indexOfTopLevelItem(tv_Ablage->currentItem());
        // Without the blocker, loading a row's key words would fire textChanged and write them
        // straight back into m_ablage.
        const QSignalBlocker sperre(mem_KeyWords);
        mem_KeyWords->setPlainText(i >= 0 && i < m_ablage.size() ? m_ablage[i].KEYWORDS : QString());
        mem_KeyWords->setEnabled(i >= 0 && i < m_ablage.size());
    });
    // Key words are stored on each change of the text, so no separate saving step is needed before
    // the current row changes.
    connect(mem_KeyWords, &QPlainTextEdit::textChanged, this, [this] {
        const int i = tv_Ablage->indexOfTopLevelItem(tv_Ablage->currentItem());
        if (i >= 0 && i < m_ablage.size())
            m_ablage[i].KEYWORDS = mem_KeyWords->toPlainText();
    });

    // the grid's menu, before its "Verschieben nach ..." and "Löschen"
    QAction* vor = pm_Ablage->actions().value(0);
    // Inserts before vor, so the entries appear in the order of these calls, ahead of what the
    // menu already held. If the menu was empty, vor is null and insertAction appends instead.
    const auto eintrag = [this, vor](const char* name, const QString& text, const QKeySequence& taste,
                                     std::function<void()> tat) {
        auto* a = new QAction(text, pm_Ablage);
        a->setObjectName(QLatin1String(name));
        if (!taste.isEmpty()) {
            a->setShortcut(taste);
            // The shortcut works only with the focus in the table or its children, and only
            // because the action is also added to the table. Ctrl+V and Ctrl+A in the key word
            // field, a sibling of the table, therefore stay with the text editor.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            tv_Ablage->addAction(a);
        }
        pm_Ablage->insertAction(vor, a);
        connect(a, &QAction::triggered, this, [tat] { mv::vcl::guarded(tat); });
        return a;
    };
    mi_Ablage_Oeffnen = eintrag("mi_Ablage_Oeffnen", QStringLiteral("Dokument öffnen"), {}, [this] {
        const int i = tv_Ablage->indexOfTopLevelItem(tv_Ablage->currentItem());
        if (i >= 0 && i < m_ablage.size() && dm_Shell)
            _Shell_Ergebnis_Zeigen(
                dm_Shell->_Datei_Ausfuehren(1, m_ablage[i].FILE_DOK_DIR_NAME, QString(), QString(), 1));
    });
    // A double click on the file name does not open the file, since that column is the one with a
    // cell editor.
    connect(tv_Ablage, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int spalte) {
        if (spalte != kSpalteName)
            mi_Ablage_Oeffnen->trigger();
    });
    eintrag("mi_Ablage_Einfuegen", QStringLiteral("Einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] {
        if (const QMimeData* d = QApplication::clipboard()->mimeData())
            _Dateien_Uebernehmen(d, false);
    });
    pm_Ablage->insertSeparator(vor);
    eintrag("mi_Ablage_Dateiname", QStringLiteral("Dateiname wieder herstellen"), {}, [this] {
        const int i = tv_Ablage->indexOfTopLevelItem(tv_Ablage->currentItem());
        if (i < 0 || i >= m_ablage.size())
            return;
        m_ablage[i].FILE_NAME_NEW = m_ablage[i].FILE_NAME;
        ablageZeigen();
    });
    eintrag("mi_Ablage_Ordner", QStringLiteral("Arbeitsverzeichnis öffnen"), {}, [this] {
        if (!m_arbeit.isEmpty() && dm_Shell)
            _Shell_Ergebnis_Zeigen(dm_Shell->_Datei_Ausfuehren(3, m_arbeit, QString(), QString(), 1));
    });
    eintrag("mi_Ablage_Einlesen", QStringLiteral("Arbeitsverzeichnis einlesen"), QKeySequence(Qt::Key_F5),
            [this] { _Arbeitsverzeichnis_Einlesen(); });
    eintrag("mi_Ablage_Alle", QStringLiteral("Alles markieren"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] {
        // Toggles the selection: with 2 of 3 files selected, alle ends up false and all 3 become
        // selected; triggered again, alle is true and all 3 are cleared. An empty list starts as
        // false and stays untouched.
        bool alle = !m_ablage.isEmpty();
        for (const TDMSAblageDatei& d : std::as_const(m_ablage))
            alle = alle && d.Selected;
        for (TDMSAblageDatei& d : m_ablage)
            d.Selected = !alle;
        ablageZeigen();
    });
    eintrag("mi_Ablage_Speichern", QStringLiteral("Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        // the edits of the table are taken at once; an open cell editor is closed
        if (QTreeWidgetItem* i = tv_Ablage->currentItem())
            tv_Ablage->closePersistentEditor(i, kSpalteName);
    });
    pm_Ablage->insertSeparator(vor);
    eintrag("mi_Ablage_Archivieren", QStringLiteral("Archivieren"), {}, [this] { _Dokumente_Archivieren(); });
}

// Index must be a valid position in m_ablage; it is not checked here.
void TFDMS_DokuArchiv::ablageZeileErgaenzen(QTreeWidgetItem* Item, int Index)
{
    const TDMSAblageDatei& d = m_ablage[Index];
    Item->setText(kSpalteFunktion, d.FUNKTION_NAME);
    Item->setText(kSpalteIndex, d.AENDERUNGSINDEX);
    // the file's class: a choice of the archive's classes
    auto* klasse = new QComboBox(tv_Ablage);
    klasse->setObjectName(QStringLiteral("cb_Klasse"));
    // the archive's classes, read once for the window
    if (!m_klassenGelesen && DM_DMS) {
        // Set before the read, so a failed read is reported once and not repeated for each row;
        // the choices then stay empty for the life of the window. While DM_DMS is null the flag
        // stays false and the next row tries again.
        m_klassenGelesen = true;
        const TErgebnis<QStringList> klassen = DM_DMS->_Get_MapList_DokKlasse_Nummer();
        _Ergebnis_Zeigen(klassen, QStringLiteral("TDM_DMS"));
        m_klassen = klassen.wertOder({});
    }
    // Each entry is the class name, a tab and its number: "Plan\t4" shows "Plan" and carries 4. A
    // missing or non-numeric second part becomes 0.
    for (const QString& z : std::as_const(m_klassen))
        klasse->addItem(z.section(QLatin1Char('\t'), 0, 0), z.section(QLatin1Char('\t'), 1, 1).toInt());
    // A class number not in the list gives index -1: the box shows nothing, but the number in
    // m_ablage is kept until the user picks a class.
    klasse->setCurrentIndex(klasse->findData(d.DMS_DOK_TYP_NR));
    Item->setText(kSpalteKlasse, klasse->currentText());
    // The table takes ownership of the box, which covers the cell; the item's text beneath has to
    // be kept in step separately.
    tv_Ablage->setItemWidget(Item, kSpalteKlasse, klasse);
    // Connected only after filling and preselecting. The first addItem already makes entry 0
    // current, which would otherwise overwrite the file's stored class.
    connect(klasse, &QComboBox::currentIndexChanged, this, [this, klasse, Item] {
        // The row is looked up anew at each change rather than captured as Index, which could be
        // outdated by then.
        const int i = tv_Ablage->indexOfTopLevelItem(Item);
        if (i < 0 || i >= m_ablage.size() || klasse->currentIndex() < 0)
            return;
        m_ablage[i].DMS_DOK_TYP_NR = klasse->currentData().toInt();
        // Keeps the text update from reaching the table's itemChanged handlers as if the user had
        // edited the cell.
        const QSignalBlocker sperre(tv_Ablage);
        Item->setText(kSpalteKlasse, klasse->currentText());
    });
}
