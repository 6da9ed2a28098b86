// Translating and registering forms through the events of the MDI form
// control.
#include <QLabel>
#include <QPushButton>

#include "components/infopanel/infopanel.h"
#include "core/data/testing/werterledigt.h"
#include "core/memtable/memtable.h"
#include "fixture.h"
#include "platform/vcl/components.h"

namespace {

// Opens test forms and checks which of their texts TDM_Sprache translates or registers. In the
// ordinary cases createForm is enough: the form reaches the module through the MDI control that
// the fixture connects, and only forms built on the stack are handed to it directly. The component
// lists must be loaded before a form opens, by _Benutzersprachen_Setzen or
// _Lade_Komponenten_Listen, otherwise the form is left alone. Form texts are filed under the class
// name in upper case. The module answers questions, refusals and faults as results, which the
// form's commands turn into boxes or problem reports.
QString knopf(mv::vcl::Form* f)
{
    return f->findComponent<QPushButton>(QStringLiteral("btnSpeichern"))->text();
}

} // namespace

TEST_F(SpracheTest, EnglishUserSeesTranslatedCaptions)
{
    // Three of the form's four texts get a translation. "Suchname" is left out on purpose, to show
    // what happens to a text without one.
    text(QStringLiteral("TFTESTKUNDEN"), QStringLiteral("Kundenstamm"), {{QStringLiteral("EN"), QStringLiteral("Customers")}});
    text(QStringLiteral("TFTESTKUNDEN"), QStringLiteral("Speichern"), {{QStringLiteral("EN"), QStringLiteral("Save")}});
    text(QStringLiteral("TFTESTKUNDEN"), QStringLiteral("Daten speichern"),
         {{QStringLiteral("EN"), QStringLiteral("Save the data")}});
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("EN"), QStringLiteral("DE"))));

    // Creating the form is all it takes: translation runs through the control's events before the
    // call returns.
    auto* f = mv::vcl::createForm<TFTestKunden>();
    EXPECT_EQ(f->caption(), QStringLiteral("Customers"));
    EXPECT_EQ(knopf(f), QStringLiteral("Save"));
    EXPECT_EQ(f->findComponent<QPushButton>(QStringLiteral("btnSpeichern"))->toolTip(), QStringLiteral("Save the data"));
    EXPECT_EQ(f->zMSSpracheAnwender, QStringLiteral("EN"));
    // The form counts as English although one label stayed German. This field later decides
    // whether the form may be registered, see RegisterCommandAsksAndRefusesTranslatedForms.
    EXPECT_EQ(f->zMSSpracheFormular, QStringLiteral("EN"));
    // the label had no translation: German stays and the text is registered
    EXPECT_EQ(f->findComponent<QLabel>(QStringLiteral("lblSuchname"))->text(), QStringLiteral("Suchname"));
    EXPECT_EQ(registriertUnter(QStringLiteral("Suchname")), QStringList{QStringLiteral("TFTESTKUNDEN")});
    // the framework's own menu texts are asked through the control
    EXPECT_EQ(m_pc->OnMSGetTextInFremdsprache(QStringLiteral("TFTESTKUNDEN"), QStringLiteral("Speichern"), QString()),
              QStringLiteral("Save"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(SpracheTest, GermanUserRegistersTheFormsTextsOnFirstOpening)
{
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("DE"), QStringLiteral("DE"))));
    auto* f = mv::vcl::createForm<TFTestKunden>();
    EXPECT_EQ(f->caption(), QStringLiteral("Kundenstamm"));
    EXPECT_EQ(f->zMSSpracheFormular, QStringLiteral("DE"));
    // Under German the form's texts are registered as soon as it opens, unlike messages, which
    // German users do not register. Caption, button, hint and label each go under the form's
    // class.
    for (const char* t : {"Kundenstamm", "Speichern", "Daten speichern", "Suchname"})
        EXPECT_EQ(registriertUnter(QString::fromUtf8(t)), QStringList{QStringLiteral("TFTESTKUNDEN")}) << t;
    // no question was asked
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(SpracheTest, FormsOpenedBeforeTheListsAreLoadedStayAsTheyAre)
{
    // Neither the languages nor the component lists were loaded before, so the form is neither
    // translated nor registered.
    auto* f = mv::vcl::createForm<TFTestKunden>();
    EXPECT_EQ(f->caption(), QStringLiteral("Kundenstamm"));
    EXPECT_TRUE(registriertUnter(QStringLiteral("Kundenstamm")).isEmpty());
}

TEST_F(SpracheTest, ExcludedClassesAndPropertiesAreNeverTranslated)
{
    // A class name alone excludes all texts of that class, while a name with a property, as in the
    // next row, excludes only that property. Both use the names TLABEL and TBUTTON, although the
    // widgets are QLabel and QPushButton.
    exec(QStringLiteral("insert into SPRACHE_COMPONENTS (NUMMER, NAME, UEBERSETZEN, PROPERTY) values (90, 'TLABEL', 'N', 'N')"));
    exec(QStringLiteral("insert into SPRACHE_COMPONENTS (NUMMER, NAME, UEBERSETZEN, PROPERTY) values (91, 'TBUTTON.HINT', 'N', 'N')"));
    // All three texts have an English version, so any German left on the form comes from the
    // exclusion and not from a missing translation.
    text(QStringLiteral("TFTESTKUNDEN"), QStringLiteral("Suchname"), {{QStringLiteral("EN"), QStringLiteral("Search name")}});
    text(QStringLiteral("TFTESTKUNDEN"), QStringLiteral("Speichern"), {{QStringLiteral("EN"), QStringLiteral("Save")}});
    text(QStringLiteral("TFTESTKUNDEN"), QStringLiteral("Daten speichern"), {{QStringLiteral("EN"), QStringLiteral("Save the data")}});
    // Must follow the two inserts, because this call reads the exclusion rows.
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("EN"), QString())));
    auto* f = mv::vcl::createForm<TFTestKunden>();
    EXPECT_EQ(f->findComponent<QLabel>(QStringLiteral("lblSuchname"))->text(), QStringLiteral("Suchname"));
    // the caption comes before the hint: it is translated, the hint is not
    EXPECT_EQ(knopf(f), QStringLiteral("Save"));
    EXPECT_EQ(f->findComponent<QPushButton>(QStringLiteral("btnSpeichern"))->toolTip(), QStringLiteral("Daten speichern"));
}

TEST_F(SpracheTest, RegisterCommandAsksAndRefusesTranslatedForms)
{
    const QString frage = QStringLiteral("Möchten Sie dieses Formular für die mehrsprachige "
                                         "Anwenderoberfläche im Wörterbuch prüfen / registrieren?");
    const QString nurDeutsch = QStringLiteral("Diese Option kann nur ausgeführt werden, wenn die Sprache auf "
                                              "Deutsch (DE) eingestellt ist.");
    // Loads the component lists without choosing a language, so the form still counts as German
    // and may be registered.
    m_sp->_Lade_Komponenten_Listen();
    TFTestKunden f;
    // the module only answers what is to be asked, and registers nothing
    const TErgebnis<> r = m_sp->_Registriere_Objekt(&f, &f, true);
    // With true as the last argument the module answers that a question is due and leaves the
    // asking to its caller. With false, as in EmbeddedFormsRegisterUnderTheirOwnClass, it
    // registers at once.
    EXPECT_EQ(r.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(r.Meldung(), frage);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(registriertUnter(QStringLiteral("Suchname")).isEmpty());

    // the form's command asks: "Nein" registers nothing, "Ja" registers
    m_boxen->answer(mv::vcl::mrNo);
    f.performSystemCommand(TFQuorForm_MV::cmdSpracheRegistrieren);
    // An ASSERT, because last() in the next lines needs a box to exist.
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, frage);
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Confirmation);
    EXPECT_TRUE(registriertUnter(QStringLiteral("Suchname")).isEmpty());
    m_boxen->answer(mv::vcl::mrYes);
    f.performSystemCommand(TFQuorForm_MV::cmdSpracheRegistrieren);
    // One more box than before: the question itself. A successful registration shows no further
    // message.
    EXPECT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(registriertUnter(QStringLiteral("Suchname")), QStringList{QStringLiteral("TFTESTKUNDEN")});

    // a form that shows translated texts: a warning, no question
    TFTestLager g;
    // Marks the form as showing English. Registering it now would enter translated captions as
    // German master texts, so the module has to refuse.
    g.zMSSpracheFormular = QStringLiteral("EN");
    const TErgebnis<> abgelehnt = m_sp->_Registriere_Objekt(&g, &g, true);
    EXPECT_EQ(abgelehnt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(abgelehnt.Meldung(), nurDeutsch);
    // Empties the list of boxes, so the count below covers this command alone.
    m_boxen->clear();
    g.performSystemCommand(TFQuorForm_MV::cmdSpracheRegistrieren);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, nurDeutsch);
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Warning);
    EXPECT_TRUE(registriertUnter(QStringLiteral("Lagerplatz")).isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

// A form whose texts cannot be read opens untranslated and shows the fault
// once, in the problem report under the loading routine's name.
TEST_F(SpracheTest, FormWhoseTextsCannotBeReadShowsOneProblemReport)
{
    // A translation exists, so the German label at the end is due to the failed load and not to a
    // missing text.
    text(QStringLiteral("TFTESTKUNDEN"), QStringLiteral("Suchname"), {{QStringLiteral("EN"), QStringLiteral("Search name")}});
    // Without the lists the form would be skipped, no load would run and no report would appear.
    m_sp->_Lade_Komponenten_Listen();
    // a code longer than its column makes the statement fail
    m_sp->SprachKz_1 = QStringLiteral("ENGLISCH");
    // The overlong code was put straight into the field, so the load triggered here is the first
    // one to fail.
    auto* f = mv::vcl::createForm<TFTestKunden>();
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("_LadeWoerterBuch_Objekte"));
    EXPECT_TRUE(berichte().first().fehler.contains(QStringLiteral("Das Wörterbuch konnte nicht eingelesen werden:")))
        << berichte().first().fehler;
    EXPECT_EQ(f->findComponent<QLabel>(QStringLiteral("lblSuchname"))->text(), QStringLiteral("Suchname"));

    // the form's "Wörterbuch: Neu laden" shows the failed reload the same way
    f->performSystemCommand(TFQuorForm_MV::cmdWoerterbuchNeuLaden);
    // Exactly one report more, again under the name of the inner loading routine and not that of
    // the reload.
    ASSERT_EQ(berichte().size(), 2);
    EXPECT_EQ(berichte().last().routine, QStringLiteral("_LadeWoerterBuch_Objekte"));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(SpracheTest, EmbeddedFormsRegisterUnderTheirOwnClass)
{
    m_sp->_Lade_Komponenten_Listen();
    TFTestKunden f;
    // Owned by f and freed with it. Ownership also decides which classes the editor is opened for
    // below.
    auto* g = new TFTestLager(&f);
    g->setObjectName(QStringLiteral("FLager"));
    g->embedIn(&f);
    // Registers without asking. The embedded form's texts are collected in the same pass but filed
    // under its own class, so they are shared wherever that form is embedded.
    EXPECT_TRUE(mv::testing::erledigt(m_sp->_Registriere_Objekt(&f, &f, false)));
    EXPECT_EQ(registriertUnter(QStringLiteral("Lagerplatz")), QStringList{QStringLiteral("TFTESTLAGER")});
    EXPECT_EQ(registriertUnter(QStringLiteral("Suchname")), QStringList{QStringLiteral("TFTESTKUNDEN")});

    // the editor opened for the form: the form and the framework forms it owns
    m_pc->OnMSWoerterBuch_Oeffnen_Objekt(&f, &f);
    m_pc->OnMSWoerterBuch_Oeffnen(&f);
    // The preset is a comma-separated list of quoted class names in their original spelling, the
    // form first and then the one it owns. Opening the editor without an object passes an empty
    // preset.
    EXPECT_EQ(m_editorAufrufe, (QStringList{QStringLiteral("'TFTestKunden','TFTestLager'"), QString()}));
}

TEST_F(SpracheTest, ClosingFormsCountsDownAndReloadStartsAgainAtOne)
{
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("EN"), QString())));
    auto* a = mv::vcl::createForm<TFTestKunden>();
    auto* b = mv::vcl::createForm<TFTestKunden>();
    TqvMemTable* objekte = m_sp->kbmMemTbl_WB_Objekte;
    ASSERT_TRUE(objekte->locate(QStringLiteral("OBJEKT_NAME"), QStringLiteral("TFTESTKUNDEN")));
    // One row per class, not per form: both open forms are counted in it.
    EXPECT_EQ(objekte->fieldByName(QStringLiteral("ANZAHL")).asInteger(), 2);

    // Stored after the texts were loaded, so memory does not know it until the reload.
    text(QStringLiteral("TFTESTKUNDEN"), QStringLiteral("Suchname"), {{QStringLiteral("EN"), QStringLiteral("Search name")}});
    a->performSystemCommand(TFQuorForm_MV::cmdWoerterbuchNeuLaden);
    // Looked up again, since the reload rebuilds the table and the old position no longer holds.
    ASSERT_TRUE(objekte->locate(QStringLiteral("OBJEKT_NAME"), QStringLiteral("TFTESTKUNDEN")));
    // The count starts again at 1 however many forms are open; here there are two.
    EXPECT_EQ(objekte->fieldByName(QStringLiteral("ANZAHL")).asInteger(), 1);
    EXPECT_TRUE(objekte->locate(QStringLiteral("OBJEKT_NAME"), QStringLiteral("$SYSTEM")));
    // open forms keep their texts; new forms get the new ones
    EXPECT_EQ(a->findComponent<QLabel>(QStringLiteral("lblSuchname"))->text(), QStringLiteral("Suchname"));
    auto* c = mv::vcl::createForm<TFTestKunden>();
    EXPECT_EQ(c->findComponent<QLabel>(QStringLiteral("lblSuchname"))->text(), QStringLiteral("Search name"));

    b->free();
    c->free();
    ASSERT_TRUE(objekte->locate(QStringLiteral("OBJEKT_NAME"), QStringLiteral("TFTESTKUNDEN")));
    // Traced: 1 after the reload, 2 with c, then 1 and 0 as b and c are freed. Form a is still
    // open, and the row stays in the table at 0.
    EXPECT_EQ(objekte->fieldByName(QStringLiteral("ANZAHL")).asInteger(), 0);
}

TEST_F(SpracheTest, SectionPanelsTranslateTheirOwnTexts)
{
    // The two texts lie under different objects: this one belongs to the panel and sits under
    // $SYSTEM, the title belongs to the form's class.
    text(QStringLiteral("$SYSTEM"), QStringLiteral("Inhalt kopieren"), {{QStringLiteral("EN"), QStringLiteral("Copy contents")}});
    text(QStringLiteral("TFTESTLAGER"), QStringLiteral("Lagerorte"), {{QStringLiteral("EN"), QStringLiteral("Stock locations")}});
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("EN"), QString())));
    TFTestLager f;
    auto* panel = new mv::comp::TInfoPanel(&f);
    panel->setObjectName(QStringLiteral("ipKopf"));
    panel->SetTitle(QStringLiteral("Lagerorte"));
    // Called directly because f was built on the stack and not through createForm. It has to load
    // the texts of the class as well as set them.
    EXPECT_TRUE(mv::testing::erledigt(m_sp->_Uebersetze_Formular(&f, &f, QStringLiteral("TFTESTLAGER"))));
    EXPECT_EQ(panel->Title(), QStringLiteral("Stock locations"));
    // The panel asks for its own texts through this handler, so it must be set before
    // TranslateText is tried.
    ASSERT_TRUE(panel->OnqvTranslateLanguage);
    // The text is found although it is registered under $SYSTEM and not under the form's class.
    EXPECT_EQ(panel->TranslateText(QStringLiteral("Inhalt kopieren")), QStringLiteral("Copy contents"));
}
