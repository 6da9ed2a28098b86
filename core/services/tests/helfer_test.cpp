// Shell start, file dialog, progress window and the control, rich-text and
// file helpers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <fcntl.h>
#include <unistd.h>

#include "components/grid/dbgrid.h"
#include "components/util/imagelist.h"
#include "core/services/dateihilfen.h"
#include "core/services/fortschritt.h"
#include "core/services/rtfhilfen.h"
#include "core/services/shellstart.h"
#include "core/services/shellziel.h"
#include "core/services/steuerelemente.h"
#include "core/services/testing/dienstetest.h"
#include "platform/db/datasource.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/richtext/rtf.h"
#include "platform/text/win1252.h"
#include "platform/vcl/dbedit.h"

using HelferTest = OberflaechenTest;

// --- shell start and file dialog --------------------------------------------------------------

TEST_F(HelferTest, ShellStartExplainsAMissingFile)
{
    // A refused start comes back to the caller as Abgelehnt together with its text, and the box
    // count of 0 below shows that no message box was raised on the way.
    const QString fehlt = m_dir.filePath(QStringLiteral("Angebot.pdf"));
    const TErgebnis<> r = _Datei_Ausfuehren(fehlt, QString(), SW_SHOWNORMAL, nullptr);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler bei Ausführen / Öffnen von Datei: ") + fehlt
                               + QStringLiteral(" !\r\nFehlernummer: 2 Datei wurde nicht gefunden."));
    EXPECT_EQ(m_boxen->count(), 0);

    const QString prog = programm(QStringLiteral("werkzeug/konvert"));
    // The quotes group the words, so the string becomes two arguments, -a and zwei Worte, with the
    // quote characters removed. The program is started in its own folder, not in the folder the
    // caller happens to be in.
    EXPECT_TRUE(_Datei_Ausfuehren(prog, QStringLiteral("-a \"zwei Worte\""), SW_SHOW, nullptr));
    ASSERT_EQ(m_starter->programme.size(), 1);
    EXPECT_EQ(m_starter->argumente.last(), (QStringList{QStringLiteral("-a"), QStringLiteral("zwei Worte")}));
    EXPECT_EQ(m_starter->ordner.last(), QFileInfo(prog).absolutePath());
}

TEST(ShellFehlertext, Table)
{
    const struct {
        int code;
        const char* text;
    } faelle[] = {{0, "Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig"},
                  {3, "Verzeichnis wurde nicht gefunden."},
                  {11, "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der EXE-Datei."},
                  {20, "Ungültige dynamische Linkbibliothek (DLL). Eine der DLLs, die benötigt wurde, um die "
                       "Anwendung auszuführen, war beschädigt."},
                  {7, ""},
                  {42, ""}};
    for (const auto& f : faelle) {
        // The parameter starts with old content so that the codes without a text, 7 and 42, prove
        // that it is overwritten with an empty string and not just left alone.
        QString t = QStringLiteral("alt");
        _Shell_Fehlertext(f.code, t);
        EXPECT_EQ(t, QString::fromUtf8(f.text)) << f.code;
    }
}

TEST_F(HelferTest, ShellTargets)
{
    const QString pdf = datei(QStringLiteral("a.pdf"), "%PDF");
    // The literal is split after \x7f because the E of ELF is itself a hex digit and would be read
    // into the escape. The length of 8 covers the byte 0x7f, the three letters and the four dots.
    const QString elf = datei(QStringLiteral("a.dat"), QByteArray("\x7f" "ELF....", 8));
    const struct {
        QString ziel;
        bool erlaubt;
    } faelle[] = {{pdf, true},
                  {m_dir.path(), true},
                  {QStringLiteral("https://x.de/a?b=1"), true},
                  {QStringLiteral("mailto:a@b.de"), true},
                  {QStringLiteral("www.example.de"), true},
                  {QStringLiteral("file://") + pdf, true},
                  {m_dir.filePath(QStringLiteral("fehlt.doc")), true},
                  {elf, false},
                  {m_dir.filePath(QStringLiteral("fehlt.EXE")), false},
                  {QStringLiteral("C:\\Programme\\x.bat"), false},
                  {QStringLiteral("vbscript:x"), false},
                  {QStringLiteral("smb://server/share/x.pdf"), false}};
    // An existing file is judged by its content too: a.dat has a harmless ending but is refused
    // for its ELF header. For a path without a file only the name is left, so fehlt.doc passes and
    // fehlt.EXE does not, the case of the ending being ignored. Among addresses the scheme
    // decides: https and mailto pass, vbscript and smb are refused, even though the smb path ends
    // in .pdf.
    for (const auto& f : faelle) {
        QString grund;
        EXPECT_EQ(_Shell_Ziel_Erlaubt(f.ziel, &grund), f.erlaubt) << f.ziel;
        // The reason is filled exactly when the target is refused, so a caller can show it without
        // a second test.
        EXPECT_EQ(grund.isEmpty(), f.erlaubt) << f.ziel;
    }
    // The refusal must come before anything is handed to the starter, which is why both of its
    // lists are still empty afterwards.
    EXPECT_EQ(_Shell_Dokument_Oeffnen(elf), Shell_Ziel_Verweigert);
    EXPECT_TRUE(m_starter->programme.isEmpty());
    EXPECT_TRUE(m_starter->urls.isEmpty());
}

TEST_F(HelferTest, FileDialogFiltersAndCancel)
{
    // The filter string holds pairs of description and pattern divided by |. Several patterns of
    // one pair are divided by ; and become a list with blanks, and *.* becomes * so that names
    // without a dot match as well: "Listen|*.csv;*.TXT" gives "Listen (*.csv *.TXT)".
    EXPECT_EQ(_Datei_Dialog_Filterliste(QStringLiteral("Textdateien|*.txt")), QStringList{QStringLiteral("Textdateien (*.txt)")});
    EXPECT_EQ(_Datei_Dialog_Filterliste(QStringLiteral("Listen|*.csv;*.TXT|Alle Dateien|*.*")),
              (QStringList{QStringLiteral("Listen (*.csv *.TXT)"), QStringLiteral("Alle Dateien (*)")}));

    QStringList filter;
    QString titel;
    QString endung;
    // The driver takes the place of the user: it receives the prepared dialog, and its result
    // counts as the answer, false for cancel and true for accept. Here it notes the settings and
    // then cancels.
    _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        filter = d.nameFilters();
        titel = d.windowTitle();
        endung = d.defaultSuffix();
        return false;
    });
    QString name = QStringLiteral("vorgabe.txt");
    EXPECT_FALSE(_Datei_Dialog(nullptr, QStringLiteral(".txt"), QStringLiteral("Textdateien|*.txt"), m_dir.path(),
                               QStringLiteral("Datei wählen"), name, true, false, false, true));
    // A cancelled dialog leaves the name as the caller passed it in.
    EXPECT_EQ(name, QStringLiteral("vorgabe.txt"));
    EXPECT_EQ(filter, QStringList{QStringLiteral("Textdateien (*.txt)")});
    EXPECT_EQ(titel, QStringLiteral("Datei wählen"));
    // The ending was passed as ".txt" but is held by the dialog without its dot.
    EXPECT_EQ(endung, QStringLiteral("txt"));

    const QString ziel = m_dir.filePath(QStringLiteral("neu.csv"));
    _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        // This call asks for a save dialog, and the dialog's own question about overwriting an
        // existing file is switched off.
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(d.testOption(QFileDialog::DontConfirmOverwrite));
        d.selectFile(ziel);
        return true;
    });
    EXPECT_TRUE(_Datei_Dialog(nullptr, QString(), QStringLiteral("CSV|*.csv"), m_dir.path(), QString(), name, false,
                              false, true, false));
    EXPECT_EQ(name, ziel);
    // The driver holds references to local variables of this test, so it has to be removed before
    // they go out of scope.
    _Datei_Dialog_Treiber_Setzen(nullptr);
}

TEST_F(HelferTest, ProgressWindowCannotBeClosedByTheUser)
{
    auto* f = mv::vcl::createForm<TFFortschritt>(nullptr);
    EXPECT_EQ(f->className(), QStringLiteral("TFFortschritt"));
    EXPECT_FALSE(f->Schliessen_Erlaubt);
    EXPECT_EQ(f->prb_FortschrittStep->value(), 0);
    f->show();
    f->SetTitel(QStringLiteral("Verteilung"));
    f->SetText(QStringLiteral("Aufträge"));
    f->SetSchrittText(QStringLiteral("3 von 10"));
    f->SetMax(10);
    f->SetPosition(3);
    EXPECT_EQ(f->caption(), QStringLiteral("Verteilung"));
    EXPECT_EQ(f->lbl_FortschrittStep->text(), QStringLiteral("3 von 10"));
    EXPECT_EQ(f->prb_FortschrittStep->value(), 3);
    // As long as Schliessen_Erlaubt is false, closing is refused on both ways: close() returns
    // false, and a close event sent directly is ignored.
    EXPECT_FALSE(f->close());
    // A new event counts as accepted until a receiver ignores it, so the false below can only come
    // from the form.
    QCloseEvent e;
    QApplication::sendEvent(f, &e);  // Alt+F4 / the close button
    EXPECT_FALSE(e.isAccepted());
    EXPECT_TRUE(f->isVisible());
    // The code that owns the window sets this flag before it closes the window; without it the
    // close() below would fail like the one above.
    f->Schliessen_Erlaubt = true;
    EXPECT_TRUE(f->close());
    f->free();
}

// --- controls ------------------------------------------------------------------------------------

TEST(Steuerelemente, SurplusSeparatorsAreHidden)
{
    QMenu m;
    QStringList texte = {QStringLiteral("-"), QStringLiteral("A"), QStringLiteral("-"), QStringLiteral("-"),
                         QStringLiteral("B"), QStringLiteral("-")};
    for (const QString& t : texte) {
        if (t == QLatin1String("-"))
            m.addSeparator();
        else
            m.addAction(t);
    }
    QMenu* unter = m.addMenu(QStringLiteral("Mehr"));
    unter->addSeparator();
    unter->addAction(QStringLiteral("C"));
    QAction* versteckt = unter->addAction(QStringLiteral("D"));
    versteckt->setVisible(false);
    unter->addSeparator();
    // One call on the outer menu cleans the submenu too. The separator after "B" stays this time
    // because the visible entry "Mehr" follows it; the leading one and the second of the
    // neighbouring pair go.
    _Menue_Trennstriche_Bereinigen(&m);
    QStringList sichtbar;
    for (QAction* a : m.actions()) {
        if (a->isVisible())
            sichtbar << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(sichtbar, (QStringList{QStringLiteral("A"), QStringLiteral("-"), QStringLiteral("B"),
                                     QStringLiteral("-"), QStringLiteral("Mehr")}));
    // the menu "-", "A", "-", "-", "B", "-" keeps "A", one "-" and "B"
    m.removeAction(unter->menuAction());
    // This undoes the hiding of the first call, so the second call starts from all six entries.
    // With "Mehr" removed, the separator after "B" is now the last entry and has to go as well.
    for (QAction* a : m.actions())
        a->setVisible(true);
    _Menue_Trennstriche_Bereinigen(&m);
    sichtbar.clear();
    for (QAction* a : m.actions()) {
        if (a->isVisible())
            sichtbar << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(sichtbar, (QStringList{QStringLiteral("A"), QStringLiteral("-"), QStringLiteral("B")}));
    // The submenu was not made visible again above, so this counts what the first call left. "D"
    // is hidden, which puts the closing separator at the end of the visible entries, and the
    // leading one has nothing before it: only "C" remains.
    int unterSichtbar = 0;
    for (QAction* a : unter->actions())
        unterSichtbar += a->isVisible() ? 1 : 0;
    EXPECT_EQ(unterSichtbar, 1);
}

TEST_F(HelferTest, FocusOnAHiddenFormDoesNothing)
{
    _Fokus_Setzen(nullptr);
    QWidget form;
    auto* edit = new QLineEdit(&form);
    // The form has never been shown, so the edit cannot take the focus yet; the call has to put up
    // with that and with the null pointer above.
    _Fokus_Setzen(edit);
    EXPECT_FALSE(edit->hasFocus());
    QLineEdit lose;
    _Fokus_Setzen(&lose);  // no owner
    EXPECT_FALSE(lose.hasFocus());
}

TEST_F(HelferTest, ControlsByRightsAndByKind)
{
    QWidget form;
    auto* panel = new QWidget(&form);
    auto* loeschen = new QPushButton(panel);
    loeschen->setObjectName(QStringLiteral("btnLoeschen"));
    auto* speichern = new QPushButton(panel);
    speichern->setObjectName(QStringLiteral("btnSpeichern"));
    // The rule is asked for each component and stays installed for later calls until it is
    // replaced, so the test takes it out again further down.
    _Komponentenrecht_Setzen([](const QObject* k) { return k->objectName() != QLatin1String("btnLoeschen"); });
    // With true the rule decides for each button: btnLoeschen is refused and disabled,
    // btnSpeichern stays usable, and so does the panel that holds them.
    _Controls_Nach_Rechten_Aktivieren(panel, true, true);
    EXPECT_FALSE(loeschen->isEnabled());
    EXPECT_TRUE(speichern->isEnabled());
    EXPECT_TRUE(panel->isEnabled());
    // With false the panel itself is disabled. btnSpeichern is then out of use only through its
    // parent: isEnabledTo(panel) leaves the panel's own state out and still reports true.
    _Controls_Nach_Rechten_Aktivieren(panel, false, false);
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_TRUE(speichern->isEnabledTo(panel));
    // a menu action is asked the same way
    QAction aktion;
    aktion.setObjectName(QStringLiteral("btnLoeschen"));
    EXPECT_FALSE(_Komponente_Erlaubt(&aktion));
    // While a rule is installed, a null component is refused; the rule above would read its name
    // and could not cope with it.
    EXPECT_FALSE(_Komponente_Erlaubt(nullptr));
    // Without a rule the same action that was just refused is allowed, so rights take effect only
    // once a rule has been set.
    _Komponentenrecht_Setzen(nullptr);
    EXPECT_TRUE(_Komponente_Erlaubt(&aktion));

    QWidget container;
    auto* edit = new mv::vcl::DBEdit(&container);
    auto* label = new QLabel(&container);
    auto* knopf = new QPushButton(&container);
    auto* text = new QTextEdit(&container);
    auto* grid = new mv::comp::TwowDBGrid(&container);
    grid->Columns().Add()->SetFieldName(QStringLiteral("NR"));
    grid->ReadOnly = false;
    // The kind of control decides how it is switched: edits, buttons and rich-text fields are
    // disabled, a grid is set to ReadOnly, and a label is left as it is.
    _Controls_Aktivieren(&container, false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(knopf->isEnabled());
    EXPECT_FALSE(text->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(grid->ReadOnly);
    _Controls_Aktivieren(&container, true);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(grid->ReadOnly);
    _Controls_Aktivieren(nullptr, true);
}

TEST(Steuerelemente, MemoryTableEmptying)
{
    mv::db::MemoryDataSet t;
    t.addFieldDef(QStringLiteral("NR"), mv::db::FieldType::Integer);
    t.open();
    t.append();
    t.fieldByName(QStringLiteral("NR")).setAsInteger(1);
    t.post();
    t.close();
    // Emptying a closed table leaves it closed, but the row posted before must be gone when it is
    // opened again, which the next lines check.
    _MemTable_Leeren(&t, false, false);
    EXPECT_FALSE(t.active());
    t.open();
    EXPECT_TRUE(t.isEmpty());
    t.append();
    t.fieldByName(QStringLiteral("NR")).setAsInteger(2);
    t.post();
    // An open table stays open when it is emptied with false as the last argument; with true, as
    // in the next call, it is closed afterwards.
    _MemTable_Leeren(&t, false, false);
    EXPECT_TRUE(t.active());
    EXPECT_TRUE(t.isEmpty());
    _MemTable_Leeren(&t, false, true);
    EXPECT_FALSE(t.active());
    _MemTable_Leeren(nullptr, true, true);

    EXPECT_FALSE(_Dataset_Hat_Daten(nullptr, false));
    // The table is closed and empty at this point. With false it is still reported as having data,
    // with true it is not, so the second argument decides whether the state of the dataset counts.
    EXPECT_TRUE(_Dataset_Hat_Daten(&t, false));
    EXPECT_FALSE(_Dataset_Hat_Daten(&t, true));
    EXPECT_FALSE(_Grid_Hat_Daten(nullptr, false));
}

TEST(Steuerelemente, ListEntriesMove)
{
    QListWidget l;
    l.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // The second argument gives the direction: 2 moves the entry up, 3 moves it down. Without a
    // current entry nothing is moved.
    _ListView_Eintrag_Verschieben(&l, 2);  // nothing selected
    l.setCurrentRow(0);
    // The first entry cannot go further up and the order stays a, b, c. The move down then gives
    // b, a, c, and the current entry and the selection travel with "a", so the user can press
    // again at once.
    _ListView_Eintrag_Verschieben(&l, 2);
    EXPECT_EQ(l.item(0)->text(), QStringLiteral("a"));
    _ListView_Eintrag_Verschieben(&l, 3);
    EXPECT_EQ(l.item(0)->text(), QStringLiteral("b"));
    EXPECT_EQ(l.item(1)->text(), QStringLiteral("a"));
    EXPECT_EQ(l.currentItem()->text(), QStringLiteral("a"));
    EXPECT_TRUE(l.currentItem()->isSelected());
    l.setCurrentRow(2);
    // "c" is already the last entry, so the move down changes nothing.
    _ListView_Eintrag_Verschieben(&l, 3);
    EXPECT_EQ(l.item(2)->text(), QStringLiteral("c"));
}

TEST(Steuerelemente, PagerPagesAndTreeNodes)
{
    QTabWidget r;
    for (const char* s : {"Kopf", "Positionen", "Texte", "Dokumente"})
        r.addTab(new QWidget, QString::fromLatin1(s));
    // Only pages 0 and 2 remain visible, and the calls below are measured against that.
    r.setTabVisible(1, false);
    r.setTabVisible(3, false);
    r.setCurrentIndex(2);
    _Register_Aktivieren(&r, 0);
    EXPECT_EQ(r.currentIndex(), 0);
    // Page 1 is hidden, so the next visible one is taken, page 2. Page 3 is hidden too and is the
    // last, so the search goes on from the front and ends at page 0.
    _Register_Aktivieren(&r, 1);
    EXPECT_EQ(r.currentIndex(), 2);
    _Register_Aktivieren(&r, 3);
    EXPECT_EQ(r.currentIndex(), 0);
    // Unlike _Register_Aktivieren, this call goes to exactly the page it is given, even one that
    // was hidden. An index outside the pages, such as 9, changes nothing.
    _Register_Seite_Aktivieren(&r, 3);
    EXPECT_EQ(r.currentIndex(), 3);
    _Register_Seite_Aktivieren(&r, 9);
    EXPECT_EQ(r.currentIndex(), 3);

    QMenu menue;
    menue.addAction(QStringLiteral("alt"));
    int geklickt = -1;
    // The menu is filled afresh, so the old entry goes and the two visible pages take its place.
    _Register_Popupmenue_Fuellen(nullptr, &menue, &r, [&geklickt](int i) { geklickt = i; });
    ASSERT_EQ(menue.actions().size(), 2);
    EXPECT_EQ(menue.actions()[1]->text(), QStringLiteral("Texte"));
    // Each index stored here is the one in the tab widget, not the position in the menu: "Texte"
    // is entry 1 of the menu but page 2. The click passes this index to the callback.
    EXPECT_EQ(menue.actions()[1]->data().toInt(), 2);
    menue.actions()[1]->trigger();
    EXPECT_EQ(geklickt, 2);

    QTreeWidget baum;
    auto* wurzel = new QTreeWidgetItem(&baum, {QStringLiteral("1")});
    auto* mitte = new QTreeWidgetItem(wurzel, {QStringLiteral("1.1")});
    auto* blatt = new QTreeWidgetItem(mitte, {QStringLiteral("1.1.1")});
    // Showing a leaf opens every node above it, here the root and the middle one, and makes the
    // leaf current. A null node is accepted.
    _Baumknoten_Anzeigen(&baum, blatt);
    EXPECT_TRUE(wurzel->isExpanded());
    EXPECT_TRUE(mitte->isExpanded());
    EXPECT_EQ(baum.currentItem(), blatt);
    _Baumknoten_Anzeigen(&baum, nullptr);
}

TEST_F(HelferTest, PicturesScaledAndChecked)
{
    QPixmap p(40, 20);
    p.fill(Qt::red);
    // The picture gets exactly the requested size; keeping its ratio of 2 to 1 would have given 16
    // x 8. A null picture cannot be scaled and returns false.
    EXPECT_TRUE(_Grafik_Skalieren(p, 16, 16));
    EXPECT_EQ(p.size(), QSize(16, 16));
    QPixmap leer;
    EXPECT_FALSE(_Grafik_Skalieren(leer, 16, 16));

    TErgebnis<> r = _Bildgroesse_Pruefen(nullptr, 16, 16);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Es wurde keine Bilddatei ausgewählt."));
    QPixmap b(30, 20);
    // The check takes the height first and the width second, while QPixmap takes the width first.
    // The 30 x 20 picture therefore fails against 16 and 32, and passes further down with 20 and
    // 30.
    r = _Bildgroesse_Pruefen(&b, 16, 32);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(),
              QStringLiteral("Die Bilddatei hat eine falsche Größe!\r\n\r\nErforderliche Größe: Höhe: 16 dpi, Breite: "
                             "32 dpi\r\nTatsächliche Größe:  Höhe: 20 dpi, Breite: 30 dpi"));
    EXPECT_TRUE(_Bildgroesse_Pruefen(&b, 20, 30));
    EXPECT_EQ(m_boxen->count(), 0);
}

// --- rich text ---------------------------------------------------------------------------------

TEST(RichText, RtfToPlainText)
{
    QString t;
    // The font table does not show up in the text, \'fc and \'df are read as ü and ß, and the line
    // break of the closing \par is dropped.
    _RTF_In_Text(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\f0 Gr\\'fc\\'dfe\\par}"), true, t);
    EXPECT_EQ(t, QStringLiteral("Grüße"));
    // Empty input gives a single blank, not an empty string, so a caller cannot use isEmpty() on
    // the result to detect it.
    _RTF_In_Text(QString(), false, t);
    EXPECT_EQ(t, QStringLiteral(" "));
    // With true a line break becomes one blank, so the text fits on a single line; with false the
    // break is kept as it is.
    _RTF_In_Text(QStringLiteral("a\r\nb"), true, t);
    EXPECT_EQ(t, QStringLiteral("a b"));
    _RTF_In_Text(QStringLiteral("a\r\nb"), false, t);
    EXPECT_EQ(t, QStringLiteral("a\r\nb"));
    // a font group without its closing brace: the conversion ends and
    // leaves no control words behind
    _RTF_In_Text(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;} Text"), true, t);
    EXPECT_FALSE(t.contains(QLatin1Char('\\')));
    // every character of the program's own rich texts survives
    _RTF_In_Text(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\viewkind4\\uc1"
                                "\\pard\\f0\\fs20 5\\'80 \\'96 \\'84Ma\\'df\\'93\\par\r\nzweite Zeile\\par\r\n}"),
                 false, t);
    // Only \par makes a line break. The raw \r\n behind it in the source is not text, otherwise
    // the lines would stand two breaks apart.
    EXPECT_EQ(t, QStringLiteral("5€ – „Maß“\r\nzweite Zeile"));
    // a plain memo keeps its backslashes
    _RTF_In_Text(QStringLiteral("Zeichnung unter C:\\Daten\\Teil 1.pdf"), false, t);
    // Without an RTF header the text must not be parsed, because \Daten and \Teil look like
    // control words and would be lost.
    EXPECT_EQ(t, QStringLiteral("Zeichnung unter C:\\Daten\\Teil 1.pdf"));
}

TEST_F(HelferTest, RichTextsJoinedAndNormalised)
{
    QWidget form;
    auto* edit = new QTextEdit(&form);
    mv::richtext::setRtf(edit->document(), QStringLiteral("{\\rtf1\\ansi Eins\\par}"));
    QString ergebnis;
    // With 0 the text of the edit comes first, with 1 the text passed in, and a blank line divides
    // the two. The second call still finds just "Eins" in the edit, so joining has to leave the
    // document of the edit unchanged.
    _RTF_Texte_Verbinden(edit, QStringLiteral("{\\rtf1\\ansi Zwei\\par}"), 0, ergebnis);
    EXPECT_EQ(mv::richtext::rtfToPlainText(ergebnis, QStringLiteral("\n")), QStringLiteral("Eins\n\nZwei"));
    _RTF_Texte_Verbinden(edit, QStringLiteral("{\\rtf1\\ansi Zwei\\par}"), 1, ergebnis);
    EXPECT_EQ(mv::richtext::rtfToPlainText(ergebnis, QStringLiteral("\n")), QStringLiteral("Zwei\n\nEins"));

    _RTF_Text_Normalisieren(QStringLiteral("   "), edit, 10, ergebnis);
    EXPECT_TRUE(ergebnis.isEmpty());
    // A rich text that holds nothing but paragraph marks counts as empty, like one made of blanks.
    // The edit is used as working space: the "Eins" it held until now is gone afterwards.
    _RTF_Text_Normalisieren(QStringLiteral("{\\rtf1\\ansi \\par\\par}"), edit, 10, ergebnis);
    EXPECT_TRUE(ergebnis.isEmpty());
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    // RTF gives font sizes in half points, so \fs40 is 20 points and the requested size of 10 is
    // written as \fs20. The edit keeps the normalised text.
    _RTF_Text_Normalisieren(QStringLiteral("{\\rtf1\\ansi\\fs40 Gro\\'df\\par}"), edit, 10, ergebnis);
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("\\fs20")));
    EXPECT_FALSE(ergebnis.contains(QStringLiteral("\\fs40")));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Groß"));

    _RichEdit_Schrift_Standard(edit);
    EXPECT_EQ(edit->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(edit->font().pointSize(), 10);

    // The text goes out as an RTF string and into a second edit; the ß shows that special
    // characters survive the round trip.
    QString strom;
    edit->selectAll();
    _RichEdit_RTF_Lesen(edit, strom);
    QTextEdit ziel;
    _RichEdit_RTF_Schreiben(&ziel, strom);
    EXPECT_EQ(ziel.toPlainText(), QStringLiteral("Groß"));
}

// --- files ----------------------------------------------------------------------------------------

TEST_F(HelferTest, FilesCreatedDeletedListedAndFoldersTested)
{
    const QString neu = m_dir.filePath(QStringLiteral("neu.txt"));
    // Mode 0 creates an empty file, mode 1 deletes one, and another mode such as 2 is refused.
    EXPECT_TRUE(_Datei_Anlegen_Loeschen(neu, 0));
    EXPECT_EQ(QFileInfo(neu).size(), 0);
    QFile f(neu);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("inhalt");
    f.close();
    // An existing file is not created anew: the call fails and the 6 bytes of "inhalt" are still
    // there. A missing folder is not created either, and deleting a file that is already gone
    // counts as a failure.
    EXPECT_FALSE(_Datei_Anlegen_Loeschen(neu, 0));
    EXPECT_EQ(QFileInfo(neu).size(), 6);
    EXPECT_FALSE(_Datei_Anlegen_Loeschen(m_dir.filePath(QStringLiteral("fehlt/x.txt")), 0));
    EXPECT_FALSE(_Datei_Anlegen_Loeschen(neu, 2));
    EXPECT_TRUE(_Datei_Anlegen_Loeschen(neu, 1));
    EXPECT_FALSE(_Datei_Anlegen_Loeschen(neu, 1));

    const QString ordner = m_dir.filePath(QStringLiteral("liste"));
    // A folder that does not exist does not count as empty, so true means that it exists and holds
    // nothing. A subfolder is content as well.
    EXPECT_FALSE(_Verzeichnis_Ist_Leer(ordner));
    QDir().mkpath(ordner + QStringLiteral("/unter"));
    EXPECT_FALSE(_Verzeichnis_Ist_Leer(ordner));
    EXPECT_TRUE(_Verzeichnis_Ist_Leer(ordner + QStringLiteral("/unter")));
    datei(QStringLiteral("liste/b.PDF"));
    datei(QStringLiteral("liste/a.txt"));
    datei(QStringLiteral("liste/ohne"));
    QStringList l;
    // The result follows the order of the patterns, so b.PDF stands before a.txt. The case of the
    // ending does not matter, and the file without an ending matches neither pattern.
    _Dateien_Auflisten(ordner, l, {QStringLiteral("*.pdf"), QStringLiteral("*.txt")});
    EXPECT_EQ(l, (QStringList{ordner + QStringLiteral("/b.PDF"), ordner + QStringLiteral("/a.txt")}));
    l.clear();
    // A blank pattern lists all files, now sorted by name, but not the subfolder "unter". The
    // slash at the end of the folder does not lead to a double slash in the paths.
    _Dateien_Auflisten(ordner + QStringLiteral("/"), l, {QStringLiteral(" ")});
    EXPECT_EQ(l, (QStringList{ordner + QStringLiteral("/a.txt"), ordner + QStringLiteral("/b.PDF"),
                              ordner + QStringLiteral("/ohne")}));
}

TEST_F(HelferTest, AFileInUseIsLocked)
{
    const QString d = datei(QStringLiteral("offen.xlsx"), "x");
    EXPECT_FALSE(_Datei_Ist_Gesperrt(d));
    // A file that does not exist is reported as not locked, not as an error.
    EXPECT_FALSE(_Datei_Ist_Gesperrt(m_dir.filePath(QStringLiteral("fehlt.xlsx"))));
    const int fd = ::open(QFile::encodeName(d).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // The zeroed structure matters: a length of 0 locks up to the end of the file, and this kind
    // of lock requires a process id of 0.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // The lock belongs to this open file description, not to the process. An ordinary F_SETLK lock
    // would not conflict with a check made from the same process, and the test could not see it.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);
    EXPECT_TRUE(_Datei_Ist_Gesperrt(d));
    ::close(fd);
    // Closing the only descriptor has released the lock, so the next result can come from the
    // marker file alone.
    EXPECT_FALSE(_Datei_Ist_Gesperrt(d));
    // A marker file of this name next to the document is enough for it to count as in use, even
    // without a lock on the document itself.
    datei(QStringLiteral(".~lock.offen.xlsx#"), "user");
    EXPECT_TRUE(_Datei_Ist_Gesperrt(d));
}

TEST_F(HelferTest, DocumentIntoTheArchiveInbox)
{
    const QString eingang = m_dir.filePath(QStringLiteral("eingang"));
    QDir().mkpath(eingang);
    const QString ini = datei(QStringLiteral("Haupt.ini"),
                              "[DMS_DOKUMENTENEINGANG]\r\nDIR_USER=" + eingang.toUtf8() + "\r\n");
    const QString dok = datei(QStringLiteral("quelle/Lieferschein 12.pdf"), "%PDF-1.4 Inhalt");
    // Three files arrive in the folder that DIR_USER names, all with the base name of the
    // document: the copy, the index file with the given lines and a .prv_dms file.
    EXPECT_TRUE(_Dokument_In_DMS_Eingang_Ablegen(ini, dok, QStringLiteral("BELEG=Lieferschein\r\nNUMMER=12\r\nKUNDE=Müller")));
    EXPECT_TRUE(QFileInfo::exists(eingang + QStringLiteral("/Lieferschein 12.prv_dms")));
    QFile idx(eingang + QStringLiteral("/Lieferschein 12.idx_dms"));
    ASSERT_TRUE(idx.open(QIODevice::ReadOnly));
    // The index file is written in Windows-1252, so the ü of Müller takes one byte, and the last
    // line gets the line end that the text passed in lacks.
    EXPECT_EQ(idx.readAll(), mv::text::toWin1252(QStringLiteral("BELEG=Lieferschein\r\nNUMMER=12\r\nKUNDE=Müller\r\n")));
    QFile kopie(eingang + QStringLiteral("/Lieferschein 12.pdf"));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), QByteArray("%PDF-1.4 Inhalt"));

    // no inbox configured: the refusal, nothing written anywhere
    const QString leer = datei(QStringLiteral("Leer.ini"), "[DMS_DOKUMENTENEINGANG]\r\nDIR_USER=\r\n");
    const TErgebnis<> r = _Dokument_In_DMS_Eingang_Ablegen(leer, dok, QStringLiteral("X"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Es konnte kein gültiger Pfad für den DMS-Dokumenteneingang "
                                          "ermittelt werden.\r\nBitte lassen Sie die Einstellungen prüfen."));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST(Dateihilfen, IpAddressIsDottedOrEmpty)
{
    QString ip = QStringLiteral("alt");
    _Get_IP_Adresse(ip);
    // A machine without a network address gives an empty string, which is accepted. The old
    // content "alt" has no dots and would fail here, so the parameter must have been overwritten.
    if (!ip.isEmpty())
        EXPECT_EQ(ip.count(QLatin1Char('.')), 3) << ip;
}

// --- datasets of a form ----------------------------------------------------------------------------

using FormDatenTest = DiensteTest;

TEST_F(FormDatenTest, DatasetsOfAFormAreClosedButThoseWithATag)
{
    QWidget form;
    // The form is the owner of both queries, and the call below gets nothing but the form to find
    // them.
    auto* a = new mv::db::Query(m_db.get(), m_tr.get(), &form);
    a->setSql(QStringLiteral("select 1 from RDB$DATABASE"));
    auto* b = new mv::db::Query(m_db.get(), m_tr.get(), &form);
    b->setSql(QStringLiteral("select 2 from RDB$DATABASE"));
    b->setTag(1);
    // The transaction has to be running before the queries are opened, and the query left open is
    // closed again before the commit.
    m_tr->start();
    a->open();
    b->open();
    // The tag is the only difference that matters between the two: a has none set and is closed, b
    // carries 1 and stays open.
    _Datenmengen_Schliessen(&form);
    EXPECT_FALSE(a->active());
    EXPECT_TRUE(b->active());
    b->close();
    m_tr->commit();
}

TEST_F(HelferTest, FolderDialogStartsInAnExistingFolderOnly)
{
    QString gesehen;
    bool nurOrdner = false;
    bool anlegenErlaubt = false;
    _Verzeichnis_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        gesehen = d.directory().absolutePath();
        nurOrdner = d.testOption(QFileDialog::ShowDirsOnly);
        anlegenErlaubt = !d.testOption(QFileDialog::ReadOnly);
        return false;
    });
    QString ordner = m_dir.filePath(QStringLiteral("gibtsnicht"));
    EXPECT_FALSE(_Verzeichnis_Auswaehlen(QStringLiteral("Ordner"), m_dir.path(), ordner, true, false, false));
    // The wanted folder does not exist, so the dialog opens in the folder given as the second
    // argument.
    EXPECT_EQ(gesehen, m_dir.path());
    EXPECT_TRUE(ordner.isEmpty());  // a start folder that does not exist is emptied
    EXPECT_TRUE(nurOrdner);
    // The dialog is put into read-only mode here, which keeps the user from creating folders in
    // it.
    EXPECT_FALSE(anlegenErlaubt);

    const QString ziel = m_dir.filePath(QStringLiteral("ziel"));
    QDir().mkpath(ziel);
    _Verzeichnis_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        d.selectFile(ziel);
        return true;
    });
    // Now the driver accepts, and the folder it selected replaces the empty string left over from
    // the first call.
    EXPECT_TRUE(_Verzeichnis_Auswaehlen(QStringLiteral("Ordner"), QString(), ordner, false, true, true));
    EXPECT_EQ(ordner, ziel);
    _Verzeichnis_Dialog_Treiber_Setzen(nullptr);
}

TEST_F(HelferTest, LanguageFlagReplacesOneImage)
{
    mv::comp::TImageList liste(nullptr, 16, 11);
    QPixmap grau(16, 11);
    grau.fill(Qt::gray);
    liste.Add(grau);
    liste.Add(grau);
    _Sprachflagge_In_ImageList(QStringLiteral("EN"), &liste, 1);  // no flag source: nothing
    EXPECT_EQ(liste.GetBitmap(1).toImage().pixelColor(5, 5), QColor(Qt::gray));
    // The source delivers 64 x 44, four times the size of the list in both directions, so the flag
    // has to be scaled down to 16 x 11 before it is stored.
    _Sprachflaggen_Quelle_Setzen([](const QString& sprache) {
        QPixmap p(64, 44);
        p.fill(sprache == QLatin1String("EN") ? Qt::blue : Qt::black);
        return p;
    });
    _Sprachflagge_In_ImageList(QStringLiteral("EN"), &liste, 1);
    _Sprachflagge_In_ImageList(QStringLiteral("EN"), nullptr, 1);
    _Sprachflaggen_Quelle_Setzen(nullptr);
    // The count is still 2 and image 0 is still grey: the flag took the place of image 1 and was
    // not inserted next to it.
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.GetBitmap(1).size(), QSize(16, 11));
    EXPECT_EQ(liste.GetBitmap(1).toImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(liste.GetBitmap(0).toImage().pixelColor(5, 5), QColor(Qt::gray));
}

TEST(Steuerelemente, StringGridCellDrawnByAlignment)
{
    QTableWidget grid(1, 1);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("X")));
    auto zeichnen = [&grid](int ausrichtung) {
        QImage bild(60, 20, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setBrush(Qt::yellow);
        p.setPen(Qt::black);
        _Gitterzelle_Zeichnen(&grid, p, QRect(0, 0, 60, 20), 0, 0, ausrichtung, false);
        // The painter has to finish before the pixels of the image are read.
        p.end();
        // the columns where the text left black pixels
        int links = 60, rechts = -1;
        // If no dark pixel is found, the start values 60 and -1 remain. Yellow has a grey value of
        // about 215, far above the limit of 100, so only the text is counted.
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 20; ++y)
                if (qGray(bild.pixel(x, y)) < 100) {
                    links = qMin(links, x);
                    rechts = qMax(rechts, x);
                }
        // The last pixel at the bottom right is yellow, so the background fills the whole cell and
        // not just the area behind the text.
        EXPECT_EQ(bild.pixelColor(59, 19), QColor(Qt::yellow));
        return QPair<int, int>(links, rechts);
    };
    // 0 aligns left, 1 right and 2 in the middle. The cell is 60 wide, so a centred "X" lies
    // around column 30 and inside the limits 20 and 40.
    EXPECT_LT(zeichnen(0).first, 10);
    EXPECT_GT(zeichnen(1).second, 50);
    const auto mitte = zeichnen(2);
    EXPECT_GT(mitte.first, 20);
    EXPECT_LT(mitte.second, 40);
    // With an alignment outside these values, such as 5, the background is still painted but no
    // text appears, hence the -1.
    EXPECT_EQ(zeichnen(5).second, -1);

    bool umbruch = false, standard = false;
    int h = 0, b = 0;
    // The wide variant also switches on both flags, while the small one sets just the two sizes.
    // The height comes before the width in both calls.
    _Grid_Hinweisfenster_Gross(umbruch, standard, h, b);
    EXPECT_TRUE(umbruch && standard);
    EXPECT_EQ(h, 350);
    EXPECT_EQ(b, 650);
    _Grid_Hinweisfenster_Klein(h, b);
    EXPECT_EQ(h, 400);
    EXPECT_EQ(b, 400);
}
