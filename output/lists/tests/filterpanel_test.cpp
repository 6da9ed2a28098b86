/*
 * Checks how a filter panel turns the controls of a window into JSON, stores it in the table
 * configuration and puts it back into the controls. A small list window supplies the controls.
 * Rows belong to a window class, a subkind and a user, with user 0 standing for common filters,
 * and SetUserNummer is the call after which the menu rows are available. Saving goes through a
 * modal dialog, which the tests operate with a modal driver that runs inside SaveFilter, while
 * message boxes are answered in advance through m_boxen. Each test then compares the panel's state
 * with the table.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "components/json/wowjson.h"
#include "components/validation/qvccontrols.h"
#include "output/lists/filterform.h"
#include "output/lists/filterpanel.h"
#include "output/lists/sortpanel.h"
#include "output/testing/outputtest.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"

using mv::comp::TqvcCheckBox;
using mv::comp::TqvcEdit;

// a list window with a filter section: an edit, a check box and a sort panel
class TFTestListe : public mv::vcl::Form {
    Q_OBJECT
public:
    // The object names matter: the stored JSON addresses a control by its name, as in
    // {"Kopf":{"edKunde":"eigen"}}, so a renamed control would no longer match the rows written by
    // the tests.
    explicit TFTestListe(mv::db::Database* db, int subKind = 0, QWidget* owner = nullptr) : mv::vcl::Form(owner)
    {
        pnlFilter = new QWidget(this);
        pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
        auto* l = new QVBoxLayout(pnlFilter);
        edKunde = new TqvcEdit(pnlFilter);
        edKunde->setObjectName(QStringLiteral("edKunde"));
        l->addWidget(edKunde);
        cbOffen = new TqvcCheckBox(pnlFilter);
        cbOffen->setObjectName(QStringLiteral("cbOffen"));
        l->addWidget(cbOffen);
        sort = new TqvcSortPanel(pnlFilter);
        sort->setObjectName(QStringLiteral("SortPanel"));
        sort->Items()->Add(QStringLiteral("Kunde"), QStringLiteral("K.SUCHNAME"));
        sort->Items()->Add(QStringLiteral("Datum"), QStringLiteral("A.DATUM"));
        l->addWidget(sort);
        filter = new TqvcFilterPanel(this);
        filter->setObjectName(QStringLiteral("FilterPanel"));
        // "Kopf" becomes the section of the JSON document under which the controls of pnlFilter
        // are kept.
        filter->FilterPanels().Add(pnlFilter, QStringLiteral("Kopf"));
        filter->SetDatabase(db);
        filter->SetSubKind(subKind);
    }
    QWidget* pnlFilter;
    TqvcEdit* edKunde;
    TqvcCheckBox* cbOffen;
    TqvcSortPanel* sort;
    TqvcFilterPanel* filter;
};

// Differs from its base only in the class name that Q_OBJECT gives it. That is enough to separate
// the filters, since the form column holds the class name of the window.
class TFAndereListe : public TFTestListe {
    Q_OBJECT
public:
    using TFTestListe::TFTestListe;
};

namespace {

// What the test wants entered in the save dialog. The defaults describe a filter for the user
// alone that is not the standard one.
struct Dialog {
    QString name;
    QString beschreibung;
    bool alle = false;
    bool standard = false;
};

// Shares the save-dialog driver, the row helpers and the dialog state seen at opening. The
// database starts without filter rows, so counts in the tests cover only what they insert or save.
class FilterPanelTest : public OutputTest {
protected:
    // the save dialog is filled as given and confirmed
    void speichern(TqvcFilterPanel* panel, const Dialog& d)
    {
        // The driver takes a copy of d and is called while SaveFilter waits for the dialog. A
        // failing ASSERT in it leaves only the lambda, not the test.
        mv::vcl::Form::setModalDriver([d, this](mv::vcl::Form& f) {
            auto* dlg = qobject_cast<TqvcFilterForm*>(&f);
            ASSERT_NE(dlg, nullptr);
            // The three members must be read before the driver changes anything, because they
            // record what the dialog proposed by itself.
            m_standardFrei = dlg->cbStandard->isEnabled();
            m_standardAn = dlg->cbStandard->isChecked();
            m_vorgabeName = dlg->edtBezeichnung->text();
            dlg->edtBezeichnung->setText(d.name);
            dlg->edBeschreibung->setPlainText(d.beschreibung);
            if (d.alle) {
                dlg->rbAlle->setChecked(true);
                // setChecked does not emit clicked(), so the click handler has to be called by
                // hand for the dialog to react to the choice.
                dlg->rbAlleClick();
            } else {
                dlg->rbNurIch->setChecked(true);
                dlg->rbNurIchClick();
            }
            // A disabled box is left as it is. Asking for a common filter that is also standard
            // therefore still ends with attr_standard = 'N', as SavingUnderExistingNames checks.
            if (dlg->cbStandard->isEnabled())
                dlg->cbStandard->setChecked(d.standard);
            dlg->btnOKClick();
        });
        panel->SaveFilter();
        // The driver is global to the form class. Left in place, it would also operate dialogs
        // opened later.
        mv::vcl::Form::setModalDriver(nullptr);
    }
    // The condition is appended to the SQL as it stands, after the limit to kind 2. Pass "1 = 1"
    // to count all filter rows.
    int anzahl(const QString& where)
    {
        return scalar(QStringLiteral("select count(*) from configuration where kind = 2 and ") + where).toInt();
    }
    // Inserts a row directly, bypassing the panel. The texts go between quotes unescaped, so they
    // must not contain an apostrophe. The last four are filled in by one arg call, which keeps a
    // percent sign in one value from being taken as a placeholder for the next.
    void zeile(int user, const QString& form, int subkind, const QString& name, const QString& json,
               const QString& std = QStringLiteral("N"))
    {
        exec(QStringLiteral("insert into configuration (userdaten_nummer, kind, subkind, form, bezeichnung, "
                            "attr_standard, json) values (%1, 2, %2, '%3', '%4', '%5', '%6')")
                 .arg(user)
                 .arg(subkind)
                 .arg(form, name, std, json));
    }
    // State of the dialog at its last opening, before speichern filled it in.
    bool m_standardFrei = false;
    bool m_standardAn = false;
    QString m_vorgabeName;
};

} // namespace

TEST_F(FilterPanelTest, SavedFilterRoundTrip)
{
    TFTestListe w(m_db.get());
    w.filter->SetUserNummer(7);
    // The ampersand, the umlauts and the quotation marks must survive both the JSON encoding and
    // the database column.
    w.edKunde->setText(QStringLiteral("Meier & Söhne \"GmbH\""));
    w.cbOffen->setChecked(true);
    // Item 1 is "Datum", so the restored sort order has to read "Order By A.DATUM" further down.
    w.sort->Items()->Items(1)->SetActive(true);
    speichern(w.filter, {QStringLiteral("Offene Meier"), QStringLiteral("nur offene")});

    ASSERT_EQ(anzahl(QStringLiteral("form = 'TFTestListe' and userdaten_nummer = 7 and bezeichnung = 'Offene Meier' "
                                    "and beschreibung = 'nur offene' and attr_standard = 'N'")),
              1);
    // The query names no filter, which works because this test has saved exactly one.
    const int nummer = scalar(QStringLiteral("select nummer from configuration where kind = 2")).toInt();
    // a new filter does not become the current one
    EXPECT_EQ(w.filter->FilterNummer(), 0);
    EXPECT_TRUE(w.filter->NameField()->text().isEmpty());
    // The menu rows are up to date without a call to LoadFilterMenu, so saving itself refreshes
    // them.
    ASSERT_EQ(w.filter->MenuRows().size(), 1);

    // emptying sends "{}" through the controls, then fires OnClearFilter
    QString beimLeeren;
    // Reads the edit at the moment the event fires, which shows that the controls are already
    // empty by then.
    w.filter->OnClearFilter = [&](TqvcFilterPanel&) { beimLeeren = w.edKunde->text(); };
    w.filter->ClearFilter();
    EXPECT_TRUE(w.edKunde->text().isEmpty());
    EXPECT_TRUE(beimLeeren.isEmpty());
    EXPECT_FALSE(w.cbOffen->isChecked());
    EXPECT_EQ(w.sort->GetOrderBy(), QString());

    // Loading by number, unlike saving a new filter, makes the row current: number, name and
    // description are all taken from it.
    w.filter->LoadFilterByNumber(nummer);
    EXPECT_EQ(w.edKunde->text(), QStringLiteral("Meier & Söhne \"GmbH\""));
    EXPECT_TRUE(w.cbOffen->isChecked());
    EXPECT_EQ(w.sort->GetOrderBy(), QStringLiteral("Order By A.DATUM"));
    EXPECT_EQ(w.filter->FilterNummer(), nummer);
    EXPECT_EQ(w.filter->NameField()->text(), QStringLiteral("Offene Meier"));
    EXPECT_EQ(w.filter->NameField()->toolTip(), QStringLiteral("nur offene"));

    // the window's events see the document
    w.filter->OnAfterGetFilter = [](TqvcFilterPanel&, mv::comp::TwowJSON& j) {
        // The handler works on the document before GetFilter turns it into text, so a window can
        // store values that have no control.
        j.SetValue(QStringLiteral("/"), QStringLiteral("Extra"), 42);
    };
    EXPECT_TRUE(w.filter->GetFilter().contains(QStringLiteral("Extra")));
}

TEST_F(FilterPanelTest, StandardFilterLoadsWhenTheWindowOpens)
{
    {
        TFTestListe w(m_db.get());
        w.filter->SetUserNummer(7);
        w.edKunde->setText(QStringLiteral("Schulze"));
        // The fourth value asks for the standard flag. No standard exists yet, so the dialog must
        // offer the box enabled but not ticked.
        speichern(w.filter, {QStringLiteral("Schulze"), QString(), false, true});
        EXPECT_TRUE(m_standardFrei);
        EXPECT_FALSE(m_standardAn);
        w.edKunde->setText(QStringLiteral("Lehmann"));
        // This save takes the flag away from "Schulze", which stays as an ordinary filter.
        speichern(w.filter, {QStringLiteral("Lehmann"), QString(), false, true});
    }
    // exactly one own standard row per form and subkind
    EXPECT_EQ(anzahl(QStringLiteral("attr_standard = 'J'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("attr_standard = 'J' and bezeichnung = 'Lehmann'")), 1);

    // a window with LoadStandard: setting the user loads the standard filter
    TFTestListe w(m_db.get());
    // SetLoadStandard has to come before SetUserNummer, because setting the user is what triggers
    // the loading.
    w.filter->SetLoadStandard(true);
    w.filter->SetUserNummer(7);
    EXPECT_EQ(w.edKunde->text(), QStringLiteral("Lehmann"));
    EXPECT_EQ(w.filter->NameField()->text(), QStringLiteral("Lehmann"));

    // a window that loads it itself when shown
    TFTestListe v(m_db.get());
    v.filter->SetUserNummer(7);
    // Without SetLoadStandard, setting the user leaves the controls alone until LoadStandardFilter
    // is called.
    EXPECT_TRUE(v.edKunde->text().isEmpty());
    v.filter->LoadStandardFilter();
    EXPECT_EQ(v.edKunde->text(), QStringLiteral("Lehmann"));

    // another user has no standard filter
    TFTestListe u(m_db.get());
    u.filter->SetLoadStandard(true);
    u.filter->SetUserNummer(8);
    EXPECT_TRUE(u.edKunde->text().isEmpty());
    EXPECT_EQ(u.filter->FilterNummer(), 0);
}

TEST_F(FilterPanelTest, UnreadableStandardFilterOpensTheWindowWithDefaults)
{
    // An object nested 20000 levels deep, 140001 characters in all. It is well formed, so what has
    // to be refused here is the depth.
    const QString tief = QStringLiteral("{\"a\": ").repeated(20000) + QStringLiteral("1")
                         + QStringLiteral("}").repeated(20000);
    // The first text breaks on the value 1x, the last does the same in the notation with bare
    // names and semicolons. Both hold a readable edKunde before the bad spot, so a half-applied
    // document would be noticed as "Lehmann" in the edit.
    for (const QString& json : {QStringLiteral("{\"Kopf\": {\"edKunde\": \"Lehmann\", \"cbOffen\": 1x}}"), tief,
                                QStringLiteral("{ Kopf:{ edKunde:\"Lehmann\"; cbOffen:1x; }; }")}) {
        // Removes the row of the previous pass, so that there is only one standard filter to find.
        exec(QStringLiteral("delete from configuration"));
        {
            mv::db::Transaction tr;
            tr.setDefaultDatabase(m_db.get());
            tr.start();
            // The document is bound as a parameter instead of going through zeile, which keeps the
            // very long text out of the SQL statement.
            mv::db::Statement s(m_db.get(), &tr);
            s.setSql(QStringLiteral("insert into configuration (userdaten_nummer, kind, subkind, form, bezeichnung, "
                                    "attr_standard, json) values (7, 2, 0, 'TFTestListe', 'Kaputt', 'J', :JSON)"));
            s.paramByName(QStringLiteral("JSON")).setAsString(json);
            s.execQuery();
            // Committed before the window is built, so that the row is visible to the panel's own
            // reading.
            tr.commit();
        }
        const int vorher = m_boxen->count();
        TFTestListe w(m_db.get());
        w.filter->SetLoadStandard(true);
        w.filter->SetUserNummer(7);
        // Exactly one message per attempt. The start of the JSON is added to a failure to tell the
        // passes apart, cut to 60 characters because of the deep document.
        EXPECT_EQ(m_boxen->count(), vorher + 1) << json.left(60).toStdString();
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("JSON-Struktur fehlerhaft"));
        EXPECT_TRUE(w.edKunde->text().isEmpty());
        EXPECT_FALSE(w.cbOffen->isChecked());
        // A filter that could not be read must not become current, or its name would stand over
        // controls that do not match it.
        EXPECT_EQ(w.filter->FilterNummer(), 0);
        EXPECT_TRUE(w.filter->NameField()->text().isEmpty());
    }
}

TEST_F(FilterPanelTest, OwnRowBeforeCommonRowAndWindowsKeepTheirOwn)
{
    // The first two rows share a name and differ in owner and content, so the loaded text tells
    // which one was chosen. The other three each differ from the window in one respect: class,
    // subkind or user.
    zeile(0, QStringLiteral("TFTestListe"), 0, QStringLiteral("Gleich"), QStringLiteral("{\"Kopf\":{\"edKunde\":\"allgemein\"}}"));
    zeile(7, QStringLiteral("TFTestListe"), 0, QStringLiteral("Gleich"), QStringLiteral("{\"Kopf\":{\"edKunde\":\"eigen\"}}"));
    zeile(7, QStringLiteral("TFAndereListe"), 0, QStringLiteral("Fremd"), QStringLiteral("{}"));
    zeile(7, QStringLiteral("TFTestListe"), 1, QStringLiteral("Andere Art"), QStringLiteral("{}"));
    zeile(8, QStringLiteral("TFTestListe"), 0, QStringLiteral("Anderer Benutzer"), QStringLiteral("{}"));

    TFTestListe w(m_db.get());
    w.filter->SetUserNummer(7);
    // The condition uses a named parameter and the value is passed beside it. Both "Gleich" rows
    // match, and the user's own has to win.
    w.filter->LoadFilterWhere(QStringLiteral("bezeichnung = :b"), {{QStringLiteral("b"), QStringLiteral("Gleich")}});
    EXPECT_EQ(w.edKunde->text(), QStringLiteral("eigen"));

    // common filters first, each group by name; nothing of other windows,
    // subkinds or users
    QStringList namen;
    for (const TqvcFilterZeile& z : w.filter->MenuRows())
        namen << QString::number(z.UserdatenNummer) + QStringLiteral(":") + z.Bezeichnung;
    EXPECT_EQ(namen, (QStringList{"0:Gleich", "7:Gleich"}));
    // drop-down: "Filter leeren", separator, the filters; the submenu is enabled
    EXPECT_EQ(w.filter->DropDownMenu()->actions().size(), 4);
    EXPECT_TRUE(w.filter->LoadSubMenu()->isEnabled());

    TFAndereListe a(m_db.get());
    a.filter->SetUserNummer(7);
    ASSERT_EQ(a.filter->MenuRows().size(), 1);
    EXPECT_EQ(a.filter->MenuRows()[0].Bezeichnung, QStringLiteral("Fremd"));
    // Same class as w but subkind 1, so it sees only the row that w must leave out.
    TFTestListe s(m_db.get(), 1);
    s.filter->SetUserNummer(7);
    ASSERT_EQ(s.filter->MenuRows().size(), 1);
    EXPECT_EQ(s.filter->MenuRows()[0].Bezeichnung, QStringLiteral("Andere Art"));

    // a filter number of another window loads nothing
    const int fremd = scalar(QStringLiteral("select nummer from configuration where form = 'TFAndereListe'")).toInt();
    w.filter->ClearFilter();
    w.filter->LoadFilterByNumber(fremd);
    EXPECT_EQ(w.filter->FilterNummer(), 0);
}

TEST_F(FilterPanelTest, SavingUnderExistingNames)
{
    // A common filter, owned by user 0, whose name both saves below reuse.
    zeile(0, QStringLiteral("TFTestListe"), 0, QStringLiteral("Alle offenen"), QStringLiteral("{}"));
    TFTestListe w(m_db.get());
    w.filter->SetUserNummer(7);
    w.edKunde->setText(QStringLiteral("A"));

    // the name of a common filter with "mich": a new own row (after the
    // overwrite question, answered Yes)
    m_boxen->answer(mv::vcl::mrYes);
    speichern(w.filter, {QStringLiteral("Alle offenen"), QString()});
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bestehenden Filter überschreiben/ändern?")));
    // Two rows now: the untouched common one and the new one of user 7. Yes to the question did
    // not replace the other owner's row.
    EXPECT_EQ(anzahl(QStringLiteral("bezeichnung = 'Alle offenen'")), 2);

    // with "alle Mitarbeiter": the common row is overwritten and current
    w.edKunde->setText(QStringLiteral("B"));
    m_boxen->answer(mv::vcl::mrYes);
    // Standard is asked for as well, but the check on the table expects 'N', since a common filter
    // cannot be the standard one.
    speichern(w.filter, {QStringLiteral("Alle offenen"), QStringLiteral("neu"), true, true});
    EXPECT_EQ(anzahl(QStringLiteral("bezeichnung = 'Alle offenen'")), 2);
    const int gemeinsam =
        scalar(QStringLiteral("select nummer from configuration where userdaten_nummer = 0")).toInt();
    // Overwriting an existing row makes it the current filter, in contrast to saving under a new
    // name.
    EXPECT_EQ(w.filter->FilterNummer(), gemeinsam);
    EXPECT_EQ(w.filter->NameField()->text(), QStringLiteral("Alle offenen"));
    EXPECT_EQ(anzahl(QStringLiteral("userdaten_nummer = 0 and attr_standard = 'N' and beschreibung = 'neu' and "
                                    "json containing 'B'")),
              1);

    // the dialog opened for the current (common) filter proposes it with
    // "alle Mitarbeiter"; answering No to the question keeps the dialog open
    // (closed as Cancel by the test driver): nothing is written
    m_boxen->answer(mv::vcl::mrNo);
    speichern(w.filter, {QStringLiteral("Alle offenen"), QStringLiteral("nicht")});
    // The proposed name comes from the current filter, read by the driver before it entered its
    // own text.
    EXPECT_EQ(m_vorgabeName, QStringLiteral("Alle offenen"));
    EXPECT_EQ(anzahl(QStringLiteral("beschreibung = 'nicht'")), 0);
}

TEST_F(FilterPanelTest, DeletingTheCurrentFilter)
{
    zeile(7, QStringLiteral("TFTestListe"), 0, QStringLiteral("Weg damit"), QStringLiteral("{}"));
    TFTestListe w(m_db.get());
    w.filter->SetUserNummer(7);
    const int nummer = scalar(QStringLiteral("select nummer from configuration")).toInt();
    w.filter->LoadFilterByNumber(nummer);

    // The answer has to be set before the call, since DeleteFilter asks its question while it
    // runs.
    m_boxen->answer(mv::vcl::mrNo);
    w.filter->DeleteFilter();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll die Filter-Einstellung \r\r\"Weg damit\"\r\rgelöscht werden?"));
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 1);

    m_boxen->answer(mv::vcl::mrYes);
    w.filter->DeleteFilter();
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 0);
    // Deleting the current filter also resets the panel: number, name and menu rows are emptied,
    // and with no rows left the submenu is disabled.
    EXPECT_EQ(w.filter->FilterNummer(), 0);
    EXPECT_TRUE(w.filter->NameField()->text().isEmpty());
    EXPECT_TRUE(w.filter->MenuRows().isEmpty());
    EXPECT_FALSE(w.filter->LoadSubMenu()->isEnabled());
}

TEST_F(FilterPanelTest, DialogRules)
{
    // One common and one own standard filter. The ampersand in the first would be read as an
    // accelerator mark in a menu caption.
    zeile(0, QStringLiteral("TFTestListe"), 0, QStringLiteral("A&B"), QStringLiteral("{}"));
    zeile(7, QStringLiteral("TFTestListe"), 0, QStringLiteral("Mein Standard"), QStringLiteral("{}"),
          QStringLiteral("J"));
    TFTestListe w(m_db.get());
    w.filter->SetUserNummer(7);
    w.filter->SetSaveStandard(false);

    // All checks run inside SaveFilter, in the order a user could take the steps. No save gets
    // through, which the count of two rows after the call confirms.
    mv::vcl::Form::setModalDriver([this](mv::vcl::Form& f) {
        auto* dlg = qobject_cast<TqvcFilterForm*>(&f);
        // SaveStandard off: disabled and cleared
        EXPECT_FALSE(dlg->cbStandard->isEnabled());
        EXPECT_FALSE(dlg->cbStandard->isChecked());
        // an empty name: OK disabled, the message when pressed anyway
        EXPECT_FALSE(dlg->btnOK->isEnabled());
        // Calls the handler directly, past the disabled button, to reach the check of the name
        // inside it.
        dlg->btnOKClick();
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Zum Speichern müssen Sie dem Filter eine Bezeichnung geben."));
        // picking the own standard filter: "mich", standard enabled and ticked
        const QList<QAction*> acts = dlg->mnuFilter->actions();
        // Entry 0 starts a new filter, entry 2 is the common filter and entry 3 the user's own.
        // The data of an entry is what SavedFilterClick expects.
        ASSERT_EQ(acts.size(), 4);
        EXPECT_EQ(acts[0]->text(), QStringLiteral("Als neuen Filter speichern"));
        dlg->SavedFilterClick(acts[3]->data().toInt());
        EXPECT_EQ(dlg->edtBezeichnung->text(), QStringLiteral("Mein Standard"));
        EXPECT_TRUE(dlg->rbNurIch->isChecked());
        // The box is available here although SetSaveStandard(false) is in force, because the
        // chosen filter already is the user's standard.
        EXPECT_TRUE(dlg->cbStandard->isEnabled());
        EXPECT_TRUE(dlg->cbStandard->isChecked());
        // the common one: "alle Mitarbeiter", standard off
        dlg->SavedFilterClick(acts[2]->data().toInt());
        EXPECT_TRUE(dlg->rbAlle->isChecked());
        EXPECT_FALSE(dlg->cbStandard->isEnabled());
        // a caption with an accelerator mark still matches the typed name
        EXPECT_EQ(dlg->edtBezeichnung->text(), QStringLiteral("A&B"));
        // With "A&B" still in the edit, OK must find the existing row and ask before overwriting.
        // One more box and mrNone show that it asked and that No kept the dialog open.
        m_boxen->answer(mv::vcl::mrNo);
        const int vorher = m_boxen->count();
        dlg->btnOKClick();
        EXPECT_EQ(m_boxen->count(), vorher + 1);
        EXPECT_EQ(dlg->modalResult(), mv::vcl::mrNone);
        dlg->NeuerFilterClick();
        EXPECT_TRUE(dlg->edtBezeichnung->text().isEmpty());
        EXPECT_EQ(dlg->edtBezeichnung->placeholderText(), QStringLiteral("Geben Sie den Namen des neuen Filters an"));
    });
    w.filter->SaveFilter();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 2);
}

TEST_F(FilterPanelTest, WithoutDatabaseOrUserNothingIsRead)
{
    // A window without a database: loading and saving must simply return, leaving the menu empty.
    TFTestListe w(nullptr);
    w.filter->SetUserNummer(7);
    w.filter->LoadStandardFilter();
    w.filter->SaveFilter();
    EXPECT_TRUE(w.filter->MenuRows().isEmpty());
    // The opposite case, a database but no user number. Loading the menu gives no rows then
    // either.
    TFTestListe v(m_db.get());
    v.filter->LoadFilterMenu();
    EXPECT_TRUE(v.filter->MenuRows().isEmpty());
    EXPECT_FALSE(v.filter->LoadSubMenu()->isEnabled());
    EXPECT_EQ(v.filter->NameField()->objectName(), QStringLiteral("FilterPanel_ED1"));
    EXPECT_EQ(v.filter->XVersion(), QStringLiteral("1.0.2"));
    // A path is brought into absolute form: empty becomes "/", and "a/b" gets a leading slash.
    v.filter->FilterPanels().Items(0)->SetJSONPath(QString());
    EXPECT_EQ(v.filter->FilterPanels().Items(0)->JSONPath(), QStringLiteral("/"));
    v.filter->FilterPanels().Items(0)->SetJSONPath(QStringLiteral("a/b"));
    EXPECT_EQ(v.filter->FilterPanels().Items(0)->JSONPath(), QStringLiteral("/a/b"));
}

#include "filterpanel_test.moc"
