// The filing windows offscreen against a real database: a host form embeds
// the filing window, a file dropped onto a folder becomes a document of the
// record and the host's button counts it; the tree per record, moving and
// deleting; a serial-letter template with its fields written and filed.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "core/forms/quorform_mv.h"
#include "core/data/aenderungsdienst.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "documents/filing/fenster/fdoku_new_folder.h"
#include "documents/filing/fenster/fdoku_vorlage.h"
#include "documents/filing/fenster/fdokuauswert.h"
#include "documents/filing/fenster/fdokudetail.h"
#include "documents/filing/fenster/fdokunotiz.h"
#include "documents/filing/fenster/fdokumentenarchiv.h"
#include "documents/filing/tests/ablagetest.h"
#include "components/grid/dbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/modaltreiber.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/testing/stammdatentest.h"

using namespace mv::testing;

namespace {

// a business form with a filing and its document button
class TTestAuftrag : public TFQuorForm_MV {
public:
    // The archive is expected to report FormularClassName as "TFAuftrag", which is the value given
    // to zQuorDokuRubrik here and not the class name "TFTestAuftrag".
    TTestAuftrag()
    {
        setObjectName(QStringLiteral("FAuftrag"));
        setClassName(QStringLiteral("TFTestAuftrag"));
        zQuorDokuRubrik = QStringLiteral("TFAuftrag");
        auto* v = new QVBoxLayout(this);
        btnDokumente = new QPushButton(this);
        v->addWidget(btnDokumente);
        panel = new QWidget(this);
        // einbetten reaches this layout through host.panel->layout(); without it that call would
        // return null and the archive could not be added.
        new QVBoxLayout(panel);
        v->addWidget(panel, 1);
        resize(500, 600);
    }
    QPushButton* btnDokumente;
    QWidget* panel;
};

// Fixture for the window tests. It stands in for the user at message boxes: texts are collected in
// meldungen and answered with antwort, so a test can steer and check every question without a real
// dialog.
class DokuAblagefenster : public AblageTest {
protected:
    void SetUp() override
    {
        AblageTest::SetUp();
        Formularregister().modulRegistrieren<T_dataDoku>(QStringLiteral("T_dataDoku"));
        // The lambda reads antwort at the moment of each question, so a test may switch from
        // "Nein" to "Ja" between two calls. It captures this and must therefore be taken out again
        // in TearDown.
        mv::vcl::setMessageAnswerer([this](const mv::vcl::MessageRecord& m) {
            meldungen << m.text;
            return antwort;
        });
    }
    void TearDown() override
    {
        // the letter window goes with its field window
        QList<QPointer<QWidget>> fenster;
        // The windows are collected first and deleted afterwards, because deleting one may take
        // another with it. The QPointer of a window that is already gone turns null, and deleting
        // null does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFDokuDetail*>(w) || qobject_cast<TfDoku_Felder*>(w))
                fenster << w;
        for (const QPointer<QWidget>& w : fenster)
            delete w.data();
        // Both hooks are global and may hold references into the finished test, so they are
        // cleared before the fixture goes away.
        mv::vcl::setMessageAnswerer(nullptr);
        mv::vcl::Form::setModalDriver(nullptr);
        Formularregister().modulEntfernen(QStringLiteral("T_dataDoku"));
        AblageTest::TearDown();
    }
    // the filing embedded into the host for order 4711 of customer 10001
    TFDokumentenArchiv* einbetten(TTestAuftrag& host)
    {
        auto* f = new TFDokumentenArchiv(&host);
        f->setParent(host.panel);
        // Changing the parent or the window flags hides a widget, which is why the archive gets
        // its own show() further down. Qt::Widget keeps it a child inside the panel instead of a
        // separate window.
        f->setWindowFlags(Qt::Widget);
        host.panel->layout()->addWidget(f);
        // The button is handed over before the parameters and the tree, so it is known by the time
        // the first counts are due.
        f->_Button_Setzen(host.btnDokumente);
        // Order and customer together make the record's key: 4711 and 10001 become the DOKUID
        // "Auftr4711Kd10001" that the tests look up in the table.
        f->_Params_Setzen({QStringLiteral("4711"), QStringLiteral("10001")});
        f->_Baum_Aufbauen();
        f->_Rubrik_Einstellen(QStringLiteral("4711,10001"), 0, QString());
        host.show();
        f->show();
        // Runs the pending show and layout events, so that the tree rows have real positions when
        // a test aims at one of them.
        QApplication::processEvents();
        return f;
    }
    // Only visible detail windows count. One that was closed but not yet destroyed is still a
    // top-level widget and would otherwise distort the number.
    static QList<TFDokuDetail*> details()
    {
        QList<TFDokuDetail*> l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFDokuDetail*>(w); d && d->isVisible())
                l << d;
        return l;
    }
    // The iterator goes depth first, so each folder is followed directly by its own documents:
    // "Allgemein (1)", "Preisliste", "Auftrag (0)". Comparing the whole list thus checks the
    // nesting order as well as the texts.
    static QStringList texte(QTreeWidget* t)
    {
        QStringList l;
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            l << (*it)->text(0);
        return l;
    }

    // Grows over the whole test. A test that compares the complete list after earlier questions
    // has to clear it first.
    QStringList meldungen;
    int antwort = mv::vcl::mrYes;
};

} // namespace

TEST_F(DokuAblagefenster, AFileDroppedOntoTheRecordsFolderBecomesItsDocumentAndTheButtonCountsIt)
{
    // Document 1 is public under "Allg". Document 2 lies in the same folder 72 that the host uses
    // but belongs to order 4712, so it must appear neither in the tree nor in the count.
    dokument(1, 71, QStringLiteral("Allg"), "Preisliste");
    dokument(2, 72, QStringLiteral("Auftr4712Kd10001"), "Fremd");
    TTestAuftrag host;
    TFDokumentenArchiv* f = einbetten(host);
    EXPECT_EQ(f->FormularClassName, QStringLiteral("TFAuftrag"));
    EXPECT_EQ(texte(f->tvDokumente),
              QStringList({QStringLiteral("Allgemein (1)"), QStringLiteral("Preisliste"), QStringLiteral("Auftrag (0)"),
                           QStringLiteral("Schlüssel (0)")}));
    // The text is public documents / documents of the record: one under "Allg", none for order
    // 4711.
    EXPECT_EQ(host.btnDokumente->text(), QStringLiteral("1/0"));
    // the host's tag 5 selects "Allgemein"
    f->_Rubrik_Einstellen(f->SatzID, 5, QString());
    EXPECT_EQ(f->Knoten(f->tvDokumente->currentItem()).RubrikNr, 71);

    const QString datei = m_programm.path() + QStringLiteral("/Zeichnung 7.dxf");
    QFile d(datei);
    // Opening for writing creates the file. It stays empty, since the test looks only at its name,
    // path and suffix.
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.close();
    QTreeWidgetItem* auftrag = f->_Knoten_Suchen(72);
    ASSERT_NE(auftrag, nullptr);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(datei)});
    // visualItemRect and itemAt both work in viewport coordinates, and the events below go to the
    // viewport too, so the same point serves all of them.
    const QPoint p = f->tvDokumente->visualItemRect(auftrag).center();
    ASSERT_EQ(f->tvDokumente->itemAt(p), auftrag) << p.x() << "," << p.y();
    // as the desktop drops: enter, move, drop
    QDragEnterEvent enter(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->tvDokumente->viewport(), &enter);
    // Under a real desktop a widget that refuses the enter event gets neither move nor drop.
    // Events sent by hand arrive regardless, so acceptance has to be checked at each stage.
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->tvDokumente->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(p), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->tvDokumente->viewport(), &drop);
    // The drop only opens the details window; nothing is stored until BtSpeichernClick. The
    // assertion also guards first() below, which must not be called on an empty list.
    ASSERT_EQ(details().size(), 1) << meldungen.join(QLatin1Char('|')).toStdString() << berichtTexte().join(QLatin1Char('|')).toStdString();
    TFDokuDetail* detail = details().first();
    EXPECT_EQ(detail->edBezeichnung->text(), QStringLiteral("Zeichnung 7.dxf"));
    EXPECT_EQ(detail->edDatei->text(), datei);
    // The type is preset for the .dxf file and is stored below as DOKUARTNR 2.
    EXPECT_EQ(detail->cbDokuart->currentText(), QStringLiteral("Zeichnung"));
    EXPECT_TRUE(detail->rbEingang->isChecked());
    EXPECT_TRUE(detail->btnOeffnen->isEnabled());
    EXPECT_TRUE(detail->BtSpeichernClick());
    // Path and name are separate columns, and joined without a separator they must give the full
    // file name again, so DATEIPFAD has to end with its slash. The condition on DOKUID leaves out
    // document 2, which shares folder 72.
    EXPECT_EQ(scalar(QStringLiteral("select DOKUID || '|' || DATEIPFAD || DATEINAME || '|' || DOKUARTNR from DOKUMENTE "
                                    "where RUBRIKNR = 72 and DOKUID <> 'Auftr4712Kd10001'")).toString(),
              QStringLiteral("Auftr4711Kd10001|") + datei + QStringLiteral("|2"));
    EXPECT_EQ(host.btnDokumente->text(), QStringLiteral("1/1"));
    // Red marks a record that has documents of its own; the next test expects black for 0/0.
    EXPECT_EQ(host.btnDokumente->palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('|')).toStdString();
}

// The folders are deleted before einbetten because the tree is built in there. With no folder
// left, the tree is empty, the button shows 0/0, and the command for a new document ends in a
// message without opening a details window.
TEST_F(DokuAblagefenster, TheButtonOfARecordWithoutDocumentsShowsItsRecordCountInBlackAndAnEmptyFormHasNoStructure)
{
    // a form without folders: every command answers that there is no structure
    exec(QStringLiteral("delete from DOKURUBRIKEN"));
    TTestAuftrag host;
    TFDokumentenArchiv* f = einbetten(host);
    EXPECT_EQ(f->tvDokumente->topLevelItemCount(), 0);
    EXPECT_EQ(host.btnDokumente->text(), QStringLiteral("0/0"));
    EXPECT_EQ(host.btnDokumente->palette().color(QPalette::ButtonText), QColor(Qt::black));
    f->mnuNeuesDokument->trigger();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen.first().startsWith(QStringLiteral("Es ist keine Dokumentenstruktur vorhanden.")));
    EXPECT_TRUE(details().isEmpty());
}

TEST_F(DokuAblagefenster, DocumentsMoveBetweenFoldersAndFoldersWithContentStay)
{
    dokument(1, 71, QStringLiteral("Allg"), "Preisliste");
    TTestAuftrag host;
    TFDokumentenArchiv* f = einbetten(host);
    // With one argument _Knoten_Suchen finds the folder row, with a second one the row of that
    // document number inside the folder.
    QTreeWidgetItem* preisliste = f->_Knoten_Suchen(71, 1);
    ASSERT_NE(preisliste, nullptr);
    // onto its own folder: refused without a question
    EXPECT_FALSE(f->_Verschieben(f->_Knoten_Suchen(71), preisliste));
    // The refusal is silent: dropping a document where it already lies must not bother the user
    // with a question.
    EXPECT_TRUE(meldungen.isEmpty());
    // answered "Nein": stays
    antwort = mv::vcl::mrNo;
    EXPECT_FALSE(f->_Verschieben(f->_Knoten_Suchen(72), preisliste));
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Soll das Dokument in die Rubrik \"Auftrag\"verschoben werden?")});
    antwort = mv::vcl::mrYes;
    EXPECT_TRUE(f->_Verschieben(f->_Knoten_Suchen(72), f->_Knoten_Suchen(71, 1)));
    // A move changes the owner along with the folder. The document was public under "Allg" and now
    // carries the key of order 4711, as folder 72 belongs to the record.
    EXPECT_EQ(scalar(QStringLiteral("select RUBRIKNR || ' ' || DOKUID from DOKUMENTE where NUMMER = 1")).toString(),
              QStringLiteral("72 Auftr4711Kd10001"));
    // The moved document stays selected at its new place.
    EXPECT_EQ(f->Knoten(f->tvDokumente->currentItem()).DokuNr, 1);
    // a folder with a document stays; an empty one goes after the question
    f->tvDokumente->setCurrentItem(f->_Knoten_Suchen(72));
    // The menu actions are set for the current row only when this is called, so it follows each
    // change of selection before an action is checked or triggered.
    f->_Menue_Einstellen();
    // Folder 72 now holds the moved document, so it cannot be deleted. Copying is off as well,
    // because the current row is a folder and not a document.
    EXPECT_FALSE(f->mnuLoeschen->isEnabled());
    EXPECT_TRUE(f->mnuNeuerOrdner->isEnabled());
    EXPECT_FALSE(f->mnuKopieren->isEnabled());
    f->tvDokumente->setCurrentItem(f->_Knoten_Suchen(73));
    // Drops the two move questions asked above, so that the list compared below holds the delete
    // question alone.
    meldungen.clear();
    EXPECT_TRUE(f->LoeschenClick());
    // The question quotes the row text as shown, including the count in brackets.
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Soll der Ordner Schlüssel (0) gelöscht werden?")});
    EXPECT_EQ(f->_Knoten_Suchen(73), nullptr);
    // copy and paste into the public folder
    f->tvDokumente->setCurrentItem(f->_Knoten_Suchen(72, 1));
    f->_Menue_Einstellen();
    // Document 1 is found under folder 72 here because the move above put it there.
    f->mnuKopieren->trigger();
    f->tvDokumente->setCurrentItem(f->_Knoten_Suchen(71));
    f->_Menue_Einstellen();
    ASSERT_TRUE(f->mnuEinfuegen->isEnabled());
    EXPECT_TRUE(f->EinfuegenClick(false));
    // After the move the only document belonged to the order. The copy pasted into folder 71 is
    // public and adds the first figure, while the original stays: 1/1.
    EXPECT_EQ(host.btnDokumente->text(), QStringLiteral("1/1"));
}

TEST_F(DokuAblagefenster, ANewFolderBelowTheRecordsFolderIsKeptForTheRecord)
{
    TTestAuftrag host;
    TFDokumentenArchiv* f = einbetten(host);
    f->tvDokumente->setCurrentItem(f->_Knoten_Suchen(72));
    // The new-folder window is modal and would block the test, so the driver that fills it in has
    // to be in place before the action is triggered. The ASSERT_NE inside leaves only the lambda,
    // not the test.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* o = qobject_cast<TFDoku_New_Folder*>(&d);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->lblTitel->text(), QStringLiteral("Dokumentenarchiv: Neuen Ordner anlegen"));
        EXPECT_TRUE(o->rbOrdnerZugeordnet->isChecked());
        EXPECT_FALSE(o->gbOrdner->isEnabled());
        EXPECT_TRUE(o->rbDokumenteZugeordnet->isChecked());
        // Without a name the folder cannot be taken over. Setting the name below must enable the
        // button, since click() on a disabled button does nothing.
        EXPECT_FALSE(o->btnUebernehmen->isEnabled());
        o->edName->setText(QStringLiteral("Skizzen"));
        o->btnUebernehmen->click();
    });
    f->mnuNeuerOrdner->trigger();
    // The new folder remembers the folder it was created under, 72, and the key of the record.
    // That key keeps it out of the trees of other records.
    EXPECT_EQ(scalar(QStringLiteral("select RUBRIKIDKZ || ' ' || DOKUID || ' ' || ORUBRIKNR || ' ' || RHFLGNR from "
                                    "DOKURUBRIKEN where RUBRIKBEZ = 'Skizzen'")).toString(),
              QStringLiteral("Auftr#1 Auftr4711Kd10001 72 1"));
    EXPECT_TRUE(texte(f->tvDokumente).contains(QStringLiteral("Skizzen (0)")));
    // another record does not see it
    f->_Params_Setzen({QStringLiteral("4711"), QStringLiteral("10002")});
    // The parameters before this line differ only in the customer, 10002 instead of 10001, and
    // that is enough to hide the folder. The tree has to be built again for the new record to
    // show.
    f->_Baum_Aufbauen();
    EXPECT_FALSE(texte(f->tvDokumente).contains(QStringLiteral("Skizzen (0)")));
}

// the overview lists every document under the filters and in the chosen
// order; the title column opens the details, whose save shows the new title
// in the list; "Bezug löschen" goes only on "Ja"; the file column opens the file
TEST_F(DokuAblagefenster, TheOverviewListsFiltersAndSortsTheDocumentsAndOpensAndDeletesThem)
{
    const QString datei = m_programm.path() + QStringLiteral("/Angebot.txt");
    QFile angebot(datei);
    ASSERT_TRUE(angebot.open(QIODevice::WriteOnly));
    angebot.close();
    dokument(1, 71, QStringLiteral("Allg"), "Preisliste");
    dokument(2, 72, QStringLiteral("Auftr4711Kd10001"), "Angebot", "Angebot.txt", "");
    exec(QStringLiteral("update DOKUMENTE set DATEIPFAD = '%1/', DATUMABLAGE = '2026-03-02' where NUMMER = 2")
             .arg(m_programm.path()));
    dokument(3, 72, QStringLiteral("Auftr4712Kd10001"), "Zeichnung");
    // This is the one document with TYP 'A'; it is the row that the "Eingang" filter drops later
    // on.
    exec(QStringLiteral("update DOKUMENTE set TYP = 'A', DATUMABLAGE = '2026-01-15' where NUMMER = 3"));
    exec(QStringLiteral("update DOKUMENTE set DATUMABLAGE = '2026-02-01' where NUMMER = 1"));
    // Collects the URLs handed over for opening, so the test can check which file was meant.
    TAblageShell shell;
    auto* f = new TFDokuAuswert;
    f->show();
    EXPECT_EQ(f->className(), QStringLiteral("TFDokuAuswert"));
    EXPECT_EQ(f->objectName(), QStringLiteral("FDokuAuswert"));
    EXPECT_EQ(f->grdDokumente->objectName(), QStringLiteral("grdDokumente"));
    // Reads one column from the window's own dataset and leaves the cursor at the end. Whoever
    // needs a particular row afterwards has to call Locate first.
    const auto spalte = [f](const char* feld) {
        QStringList l;
        mv::db::DataSet* d = f->Daten();
        for (d->first(); !d->eof(); d->next())
            l << d->fieldByName(QLatin1String(feld)).asString();
        return l;
    };
    // by filing date, shown as a date
    EXPECT_EQ(spalte("DOKUBEZ"), (QStringList{QStringLiteral("Zeichnung"), QStringLiteral("Preisliste"), QStringLiteral("Angebot")}));
    // The first row is document 3 with the earliest date, stored as 2026-01-15. The other two
    // follow with 1 February and 2 March.
    EXPECT_EQ(spalte("DATUMABLAGE").first(), QStringLiteral("15.01.2026"));
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("3"));

    // the filters and the order are read on "Aktualisieren"
    f->rbEingang->setChecked(true);
    f->cbSortierung->setCurrentIndex(f->cbSortierung->findText(QStringLiteral("Dokument")));
    // Setting the filter and the order has no effect on the list until this click reads them.
    f->btnAktualisieren->click();
    // "Zeichnung" has TYP 'A' and is gone; the remaining two now stand by title instead of by
    // date, which turns their order around.
    EXPECT_EQ(spalte("DOKUBEZ"), (QStringList{QStringLiteral("Angebot"), QStringLiteral("Preisliste")}));
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("2"));
    // The lower-case part "preis" must find "Preisliste", so the filter ignores case and does not
    // need the full title.
    f->edDokument->setText(QStringLiteral("preis"));
    f->btnAktualisieren->click();
    EXPECT_EQ(spalte("DOKUBEZ"), QStringList{QStringLiteral("Preisliste")});
    // The title filter is removed again, as "preis" would hide document 2, which is located next.
    // The "Eingang" filter stays on until the end of the test.
    f->edDokument->clear();
    f->btnAktualisieren->click();

    // the title opens the details of the highlighted document; a saved
    // title shows in the list
    ASSERT_TRUE(f->grdDokumente->Locate(QStringLiteral("NUMMER"), 2));
    EXPECT_EQ(f->Nummer(), 2);
    // Calls the grid's handler directly with the field name, as a click in that column would. It
    // works on the row that Locate has just highlighted.
    f->grdDokumente->OnTitleClick(*f->grdDokumente, QStringLiteral("DOKUBEZ"));
    ASSERT_EQ(details().size(), 1);
    TFDokuDetail* detail = details().first();
    EXPECT_EQ(detail->Nummer(), 2);
    EXPECT_FALSE(detail->edPosition->isHidden());
    detail->edBezeichnung->setText(QStringLiteral("Angebot 2026"));
    ASSERT_TRUE(detail->BtSpeichernClick()) << meldungen.join(QLatin1Char('|')).toStdString();
    // The new title is there without another click on "Aktualisieren"; saving the details is
    // enough to refresh the list.
    EXPECT_EQ(spalte("DOKUBEZ"), (QStringList{QStringLiteral("Angebot 2026"), QStringLiteral("Preisliste")}));

    // the file name opens the file
    ASSERT_TRUE(f->grdDokumente->Locate(QStringLiteral("NUMMER"), 2));
    f->grdDokumente->OnTitleClick(*f->grdDokumente, QStringLiteral("DATEINAME"));
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls.first().toLocalFile(), datei);

    // deleting the reference asks; "Nein" keeps it
    auto* loeschen = f->grdDokumente->findChild<QAction*>(QStringLiteral("mnuBezugLoeschen"));
    ASSERT_NE(loeschen, nullptr);
    ASSERT_TRUE(f->grdDokumente->Locate(QStringLiteral("NUMMER"), 1));
    meldungen.clear();
    antwort = mv::vcl::mrNo;
    loeschen->trigger();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Soll der Dokumentenbezug gelöscht werden?")});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DOKUMENTE where NUMMER = 1")).toInt(), 1);
    antwort = mv::vcl::mrYes;
    // The same row is still highlighted after the refusal, so only the answer has changed between
    // the two triggers.
    loeschen->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DOKUMENTE where NUMMER = 1")).toInt(), 0);
    // Document 3 still exists in the table, but the "Eingang" filter hides it. Hence one row and a
    // count of 1, not 2.
    EXPECT_EQ(spalte("DOKUBEZ"), QStringList{QStringLiteral("Angebot 2026")});
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("1"));
    // TearDown removes only detail and field windows, so the overview is deleted here.
    delete f;
}

TEST_F(DokuAblagefenster, TheNotesButtonAndF2OpenItsEditorWhichKeepsTheFormatting)
{
    dokument(1, 71, QStringLiteral("Allg"), "Preisliste", "", "", "Gilt ab Januar");
    auto* d = new TFDokuDetail;
    ASSERT_TRUE(d->_Dokument_Laden(1));
    d->show();
    ASSERT_NE(d->btnHinweis, nullptr);
    EXPECT_EQ(d->btnHinweis->toolTip(), QStringLiteral("Text im Editor bearbeiten"));
    QStringList gezeigt;
    bool uebernehmen = true;
    // Answers each modal editor that opens during this test. It captures uebernehmen by reference,
    // so the flag set before an opening decides whether that run ends with taking over or with
    // cancelling.
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& f) {
        auto* e = qobject_cast<TFDokuNotiz*>(&f);
        ASSERT_NE(e, nullptr) << f.className().toStdString();
        gezeigt << e->edText->toPlainText();
        // bold text added at the end
        e->btnFett->click();
        EXPECT_TRUE(e->btnFett->isChecked());
        // Inserted text takes the current character format, so these words come out bold while the
        // existing text keeps its weight.
        e->edText->insertPlainText(QStringLiteral(" und Februar"));
        (uebernehmen ? e->btnUebernehmen : e->btnAbbrechen)->click();
    });
    // F2 in the note, cancelled: the note stays as it was
    uebernehmen = false;
    d->mmHinweis->setFocus();
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    // sendEvent delivers straight to the note field and returns once the editor has opened and
    // closed, so the results can be checked at once.
    QApplication::sendEvent(d->mmHinweis, &f2);
    EXPECT_TRUE(f2.isAccepted());
    EXPECT_EQ(d->mmHinweis->toPlainText(), QStringLiteral("Gilt ab Januar"));
    // F2 elsewhere opens nothing
    QKeyEvent anderswo(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(d->edBezeichnung, &anderswo);
    // The count is still the one from the first F2, which shows that no second editor appeared.
    EXPECT_EQ(gezeigt.size(), 1);
    // the button, taken over: the note has the bold addition and is stored so
    uebernehmen = true;
    d->btnHinweis->click();
    // The second opening starts from the unchanged note, so nothing of the cancelled edit was
    // carried over.
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Gilt ab Januar"), QStringLiteral("Gilt ab Januar")}));
    EXPECT_EQ(d->mmHinweis->toPlainText(), QStringLiteral("Gilt ab Januar und Februar"));
    ASSERT_TRUE(d->BtSpeichernClick()) << meldungen.join(QLatin1Char('|')).toStdString();
    const QString gespeichert = scalar(QStringLiteral("select HINWEISTEXT from DOKUMENTE where NUMMER = 1")).toString();
    QTextDocument notiz;
    // The column holds formatted text. It is parsed back into a document, so the check does not
    // depend on how the markup is written.
    notiz.setHtml(gespeichert);
    EXPECT_EQ(notiz.toPlainText(), QStringLiteral("Gilt ab Januar und Februar"));
    QTextCursor c(&notiz);
    c.movePosition(QTextCursor::End);
    // charFormat() describes the character before the cursor. At the end that is the last letter
    // of "Februar", which must be bold; at position 3 it is the "l" of "Gilt", which must not be.
    EXPECT_GE(c.charFormat().fontWeight(), QFont::Bold) << gespeichert.toStdString();
    c.setPosition(3);
    EXPECT_LT(c.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(DokuAblagefenster, ASerialLetterTemplateGetsNumberedFieldsAndIsWrittenAndFiled)
{
    TTestAuftrag host;
    TFDokumentenArchiv* f = einbetten(host);
    QDir().mkpath(T_dataDoku::_Vorlagen_Ordner());
    // Two empty files are enough to occupy the names 1 and 2, so the window must propose
    // "Serienbrief3". Each file is closed when its loop pass ends.
    for (const char* n : {"Serienbrief1.odt", "Serienbrief2.odt"}) {
        QFile v(T_dataDoku::_Vorlagen_Ordner() + QLatin1String(n));
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    }
    TfDoku_Felder* felder = f->SerienbriefClick();
    ASSERT_NE(felder, nullptr);
    EXPECT_EQ(felder->edBezeichnung->text(), QStringLiteral("Serienbrief3"));
    EXPECT_TRUE(felder->rbIntern->isChecked());
    // the fields are the columns of the form's table
    ASSERT_GT(felder->lbFelder->count(), 0);
    // Inserting is locked as long as no field is selected in the list.
    EXPECT_FALSE(felder->btnFeldEinfuegen->isEnabled());
    const QList<QListWidgetItem*> name = felder->lbFelder->findItems(QStringLiteral("ARTIKELNR"), Qt::MatchExactly);
    ASSERT_EQ(name.size(), 1);
    felder->lbFelder->setCurrentItem(name.first());
    felder->btnFeldEinfuegen->click();
    felder->Vorlage()->edText->insertPlainText(QStringLiteral(" und "));
    felder->btnFeldEinfuegen->click();
    // The same column may be used more than once. Each use gets its own numbered name, while the
    // text shows the plain column name both times.
    EXPECT_EQ(felder->Vorlage()->Feldnamen(), QStringList({QStringLiteral("ARTIKELNR1"), QStringLiteral("ARTIKELNR2")}));
    EXPECT_EQ(felder->Vorlage()->edText->toPlainText(), QStringLiteral("<ARTIKELNR> und <ARTIKELNR>"));
    // a name in use writes nothing
    felder->edBezeichnung->setText(QStringLiteral("Serienbrief2"));
    // "Serienbrief2" exists only as a file in the template folder and has no row in DOKUMENTE, so
    // the name is checked against the files.
    EXPECT_FALSE(felder->BtSpeichernClick());
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Ein Dokument mit dem Namen Serienbrief2 bereits vorhanden!")});
    felder->edBezeichnung->setText(QStringLiteral("Serienbrief3"));
    EXPECT_TRUE(felder->BtSpeichernClick());
    QFile odt(T_dataDoku::_Vorlagen_Ordner() + QStringLiteral("Serienbrief3.odt"));
    ASSERT_TRUE(odt.open(QIODevice::ReadOnly));
    // An .odt file is a zip archive, and those begin with the letters "PK". This tells a written
    // document from an empty or plain text file.
    EXPECT_TRUE(odt.read(2) == QByteArray("PK"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DOKUMENTE where RUBRIKNR = 71 and DOKUARTNR = 4 and TYP = 'I' "
                                    "and DATEINAME = 'Serienbrief3.odt'")),
              1);
    // Counts the whole table: the refused save must not have left a row behind.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DOKUMENTE")), 1);
}

namespace {

// the demo firm (moltrevo-db demo) with its order filing
class DokuAblageDemo : public StammdatenTest {
protected:
    // Asked for in the constructor, so the choice is made before SetUp of the base class runs.
    DokuAblageDemo() { withDemoData(); }
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Formularregister().modulRegistrieren<T_dataDoku>(QStringLiteral("T_dataDoku"));
        m_doku = std::make_unique<T_dataDoku>();
    }
    void TearDown() override
    {
        // The data module is released before its registration and the base fixture go away, the
        // reverse of the order in SetUp.
        m_doku.reset();
        Formularregister().modulEntfernen(QStringLiteral("T_dataDoku"));
        StammdatenTest::TearDown();
    }
    std::unique_ptr<T_dataDoku> m_doku;
};

TEST_F(DokuAblageDemo, TheDemoOrdersHaveFiledNotesTheOrdersFilingShows)
{
    // the document button's counts per demo order: public / the order's own
    const struct {
        const char* auftrag;
        int eigene;
    } faelle[] = {{"26001", 2}, {"26002", 0}, {"26003", 1}};
    for (const auto& f : faelle) {
        // The counts come back through these variables. They are set to 0 anew for each order, so
        // no figure from the previous pass can satisfy a check.
        int allg = 0, ds = 0, gesamt = 0;
        EXPECT_TRUE(mv::testing::erledigt(m_doku->_GetAnzahlDokumente(QStringLiteral("TFAuftrag"),
                                                                      QLatin1String(f.auftrag), allg, ds, gesamt)));
        EXPECT_EQ(allg, 1) << f.auftrag;
        EXPECT_EQ(ds, f.eigene) << f.auftrag;
    }
    // the order form's filing for order 26001
    TTestAuftrag host;
    // Embeds the archive as einbetten does, but hands over the record with the single call
    // _Satz_Zeigen, which has to set the parameters, build the tree and update the button.
    auto* a = new TFDokumentenArchiv(&host);
    a->setParent(host.panel);
    a->setWindowFlags(Qt::Widget);
    host.panel->layout()->addWidget(a);
    a->_Button_Setzen(host.btnDokumente);
    // as a host hands its record
    a->_Satz_Zeigen({QStringLiteral("26001")});
    host.show();
    QStringList texte;
    for (QTreeWidgetItemIterator it(a->tvDokumente); *it; ++it)
        texte << (*it)->text(0);
    EXPECT_TRUE(texte.contains(QStringLiteral("Allgemein (1)"))) << texte.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Auftrag (2)"))) << texte.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Bestellung per E-Mail"))) << texte.join(QLatin1Char('|')).toStdString();
    // The same figures as the first row of the table above, this time from the window instead of
    // the data module.
    EXPECT_EQ(host.btnDokumente->text(), QStringLiteral("1/2"));
    // a note opens in the details with its text
    const int nr = scalar(QStringLiteral("select NUMMER from DOKUMENTE where DOKUID = 'Auftr26001' and DOKUBEZ = "
                                         "'Telefonnotiz Liefertermin'"))
                       .toInt();
    auto* d = new TFDokuDetail;
    ASSERT_TRUE(d->_Dokument_Laden(nr));
    EXPECT_EQ(d->mmHinweis->toPlainText(), QStringLiteral("Kunde bittet um Anlieferung bis 12 Uhr."));
    EXPECT_EQ(d->cbDokuart->currentText(), QStringLiteral("Sonstige"));
    // Unlike the dropped drawing in the first test, this note has nothing to open.
    EXPECT_FALSE(d->btnOeffnen->isEnabled());
    // This fixture's TearDown does not clear away windows, so the test deletes its own.
    delete d;
}

// The details window loaded by its caller keeps that document when it is
// shown, whatever key lies ready for other windows; a change of the shown
// document reported by another window is read in.
TEST_F(DokuAblagefenster, TheDetailsKeepTheLoadedDocumentAndReadItsChangesAnew)
{
    dokument(1, 71, QStringLiteral("Allg"), "Preisliste");
    dokument(2, 71, QStringLiteral("Allg"), "Zeichnung");
    auto* d = new TFDokuDetail;
    ASSERT_TRUE(d->_Dokument_Laden(1));
    // The global key names document 2 while document 1 is already loaded. If the window took the
    // key on being shown, number and title below would be those of document 2.
    Formular_Schluessel = QStringLiteral("2");
    d->show();
    d->afterConstruction();
    // Cleared at once, so that no window opened later picks up the leftover key.
    Formular_Schluessel.clear();
    EXPECT_EQ(d->Nummer(), 1);
    EXPECT_EQ(d->edBezeichnung->text(), QStringLiteral("Preisliste"));

    // Plain SQL changes the row without telling anyone, so the window learns of it only through
    // the reports below.
    exec(QStringLiteral("update DOKUMENTE set DOKUBEZ = 'Preisliste 2027' where NUMMER = 1"));
    TAenderungsdienst::Instanz().Melden(QStringLiteral("DOKUMENTE"), QStringLiteral("2"), TAenderung::Geaendert);
    // The row already has its new title, but the report named document 2. The old text shows that
    // the window ignores reports about documents it does not display.
    EXPECT_EQ(d->edBezeichnung->text(), QStringLiteral("Preisliste"));
    TAenderungsdienst::Instanz().Melden(QStringLiteral("DOKUMENTE"), QStringLiteral("1"), TAenderung::Geaendert);
    EXPECT_EQ(d->edBezeichnung->text(), QStringLiteral("Preisliste 2027"));

    // a new document: the folder's defaults stay when it is shown
    auto* n = new TFDokuDetail;
    n->VorgabeDokuId = QStringLiteral("Allg");
    // The defaults are filled from VorgabeDokuId, so that has to be set before this call. Showing
    // the window afterwards must not overwrite them or turn the entry into an existing document.
    n->_Neu_Anzeigen();
    n->show();
    n->afterConstruction();
    EXPECT_TRUE(n->Neu);
    EXPECT_EQ(n->lblID->text(), QStringLiteral("Allg"));
    EXPECT_TRUE(n->rbEingang->isChecked());
}

} // namespace

namespace {

// Saves and deletes go through the data module while the overview is open. The list must follow
// each one by itself, as the test never clicks "Aktualisieren".
TEST_F(DokuAblagefenster, TheOpenOverviewShowsDocumentsSavedAndDeletedElsewhere)
{
    dokument(500, 71, QStringLiteral("Allg"), "Preisliste");
    TAblageShell shell;
    std::unique_ptr<TFDokuAuswert> f(new TFDokuAuswert);
    f->show();
    // The titles are sorted, so the checks look only at which documents are listed and not at the
    // order chosen in the window.
    const auto bezeichnungen = [&f] {
        QStringList l;
        mv::db::DataSet* d = f->Daten();
        for (d->first(); !d->eof(); d->next())
            l << d->fieldByName(QStringLiteral("DOKUBEZ")).asString();
        l.sort();
        return l;
    };
    ASSERT_EQ(bezeichnungen(), QStringList{QStringLiteral("Preisliste")});

    TDokument neu;
    neu.FormularNr = 7;
    neu.RubrikNr = 71;
    neu.DokuId = QStringLiteral("Allg");
    neu.DokuBez = QStringLiteral("Zeichnung");
    neu.Typ = QStringLiteral("E");
    neu.DokuArtNr = 1;
    const TErgebnis<int> nr = m_doku->_Dokument_Speichern(neu);
    // The number may be read from the result only if saving succeeded; *nr is used further down.
    ASSERT_TRUE(nr.ok()) << nr.Meldung().toStdString();
    EXPECT_EQ(bezeichnungen(), (QStringList{QStringLiteral("Preisliste"), QStringLiteral("Zeichnung")}));

    // With the number set, the second save changes the existing document. The list must then show
    // "Zeichnung B" in place of "Zeichnung" and not a third row.
    neu.Nummer = *nr;
    neu.DokuBez = QStringLiteral("Zeichnung B");
    ASSERT_TRUE(m_doku->_Dokument_Speichern(neu).ok());
    EXPECT_EQ(bezeichnungen(), (QStringList{QStringLiteral("Preisliste"), QStringLiteral("Zeichnung B")}));

    ASSERT_TRUE(m_doku->_Dokument_Loeschen(500));
    EXPECT_EQ(bezeichnungen(), QStringList{QStringLiteral("Zeichnung B")});
    // The count label has to follow the deletion too, not only the rows.
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("1"));
}

} // namespace
