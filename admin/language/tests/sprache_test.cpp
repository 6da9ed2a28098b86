// The dictionary's keys, argument lists, placeholders, messages and foreign
// texts.
#include "fixture.h"

#include "admin/userdata/datauser.h"
#include "core/globals.h"

#include "core/data/testing/werterledigt.h"
#include "core/memtable/memtable.h"
#include "platform/vcl/messages.h"

// Checks TDM_Sprache from two sides. The static helpers for keys, argument lists and placeholders
// run without a database; the other cases use the fixture's m_sp on a test database. Such a case
// first stores texts with text() and then sets or reloads the languages, because lookups answer
// from memory and not from the tables. It then compares the returned text, the number handed back
// or the rows in SPRACHE_MASTER and SPRACHE_FREMD. Messages pass through all three helpers: the
// text becomes a key, the argument list is split and the placeholders are filled.
TEST(SpracheHilfen, MasterKeys)
{
    struct Fall {
        QString text;
        QString schluessel;
    };
    // Twenty characters more than a key keeps, so the case proves the cut at 100 and not just the
    // upper case.
    const QString lang = QString(120, QLatin1Char('a'));
    // A key is the trimmed text in upper case, with ß as SS and a line break as one blank, limited
    // to 100 characters. Texts that differ only in these points share one dictionary entry; an
    // empty text gives an empty key and no error.
    const Fall faelle[] = {
        {"  Speichern ", "SPEICHERN"},
        {"Zeile 1\r\nZeile 2", "ZEILE 1 ZEILE 2"},
        {"Größe ändern", "GRÖSSE ÄNDERN"},
        {lang, QString(100, QLatin1Char('A'))},
        {"", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TDM_Sprache::_Master_Schluessel(f.text), f.schluessel) << f.text;
}

TEST(SpracheHilfen, ArgumentLists)
{
    struct Fall {
        QString argumente;
        QStringList eintraege;
    };
    // Blanks and commas both separate entries unless they stand inside double quotes, and a
    // doubled quote inside quotes means one quote character. Empty entries are dropped even when
    // quoted, so in "a,,c" the text c is the second entry, not the third. That decides which value
    // %P2 receives.
    const Fall faelle[] = {
        {"Lager 1", {"Lager", "1"}},
        {"\"Lager 1\"", {"Lager 1"}},
        {"a,,c", {"a", "c"}},
        {"a,\"\",c", {"a", "c"}},
        {" 4711 , \"Halle 2, Regal 3\" ,x", {"4711", "Halle 2, Regal 3", "x"}},
        {"\"sagt \"\"ja\"\"\"", {"sagt \"ja\""}},
        {"", {}},
        {"a,", {"a"}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TDM_Sprache::_Argumente(f.argumente), f.eintraege) << f.argumente;
}

TEST(SpracheHilfen, PlaceholdersFromTheHighestNumberDown)
{
    // Holds w1 to w11, so that two-digit numbers such as %P10 name an entry.
    QStringList zehn;
    for (int i = 1; i <= 11; ++i)
        zehn << QStringLiteral("w%1").arg(i);
    struct Fall {
        QString text;
        QStringList werte;
        QString ergebnis;
    };
    // Numbers count from 1 and p equals P. With eleven values %P10 takes w10; with only A and B
    // there is no tenth entry, so %P1 is replaced by A and the 0 stays behind it. A placeholder
    // that names no entry stays in the text, as do a bare %P and a number with a leading zero.
    const Fall faelle[] = {
        {"%P1 und %P2", {"A", "B"}, "A und B"},
        {"%p2/%P1", {"A", "B"}, "B/A"},
        {"%P10 vor %P1 und %P11", zehn, "w10 vor w1 und w11"},
        // with fewer entries the longest number that names one is taken
        {"%P10", {"A", "B"}, "A0"},
        {"%P3 bleibt", {"A", "B"}, "%P3 bleibt"},
        {"%P", {"A"}, "%P"},
        {"%P01", {"A"}, "%P01"},
        // an inserted value is not searched again
        {"%P1 %P2", {"%P2", "x"}, "%P2 x"},
        {"ohne", {}, "ohne"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TDM_Sprache::_Platzhalter_Fuellen(f.text, f.werte), f.ergebnis) << f.text;
}

// DE does not count as a foreign language. Placeholders must still be filled then, but an unknown
// message is not added to the dictionary, unlike under EN in UnknownMessageRegistersItself.
TEST_F(SpracheTest, GermanUserGetsPlaceholdersFilledAndRegistersNoMessage)
{
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("DE"), QString())));
    EXPECT_FALSE(m_sp->Fremdsprache_Aktiv());
    // The empty entry between the two commas is dropped, so "Halle 2" becomes the second value and
    // lands in %P2.
    EXPECT_EQ(m_sp->_GetMeldungInFremdsprache(QString(), QStringLiteral("Der Artikel %P1 liegt in %P2."),
                                              QStringLiteral("4711,,\"Halle 2\"")),
              QStringLiteral("Der Artikel 4711 liegt in Halle 2."));
    EXPECT_TRUE(registriertUnter(QStringLiteral("Der Artikel %P1 liegt in %P2.")).isEmpty());
}

TEST_F(SpracheTest, EnglishUserSeesTheMessageTranslatedWithItsPlaceholders)
{
    text(QStringLiteral("$SYSTEM"), QStringLiteral("Der Artikel %P1 ist im Lager %P2 gesperrt."),
         {{QStringLiteral("EN"), QStringLiteral("Article %P1 is blocked in store %P2.")}});
    // Follows text() because this call loads the texts into memory. The codes are given in lower
    // case and must be kept in upper case, as the next two checks show.
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("en"), QStringLiteral("fr"))));
    EXPECT_EQ(m_sp->SprachKz_1, QStringLiteral("EN"));
    EXPECT_EQ(m_sp->SprachKz_2, QStringLiteral("FR"));
    EXPECT_TRUE(m_sp->Fremdsprache_Aktiv());
    // The text is looked up with its placeholders still in it, and the values go into the
    // translation afterwards. Filling them first would give a different key for each article and
    // never find the stored text.
    EXPECT_EQ(m_sp->_GetMeldungInFremdsprache(QStringLiteral("$SYSTEM"),
                                              QStringLiteral("Der Artikel %P1 ist im Lager %P2 gesperrt."),
                                              QStringLiteral("4711 \"Lager 1\"")),
              QStringLiteral("Article 4711 is blocked in store Lager 1."));
    // a blank in an unquoted argument splits it
    EXPECT_EQ(m_sp->_GetMeldungInFremdsprache(QString(), QStringLiteral("Der Artikel %P1 ist im Lager %P2 gesperrt."),
                                              QStringLiteral("Lager 1")),
              QStringLiteral("Article Lager is blocked in store 1."));
}

TEST_F(SpracheTest, SecondLanguageWhenTheFirstHasNoText)
{
    text(QStringLiteral("$SYSTEM"), QStringLiteral("Bitte warten"), {{QStringLiteral("FR"), QStringLiteral("Attendez")}});
    // The English text is only blanks and must count as missing, so the lookup moves on to French
    // and does not show an empty caption.
    text(QStringLiteral("$SYSTEM"), QStringLiteral("Abbrechen"),
         {{QStringLiteral("EN"), QStringLiteral("  ")}, {QStringLiteral("FR"), QStringLiteral("Annuler")}});
    text(QStringLiteral("$SYSTEM"), QStringLiteral("Nur deutsch"));
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("EN"), QStringLiteral("FR"))));
    int nummer = 0;
    // The third argument is the default answer and nummer is set by the call. The fallback order
    // is first language, second language, default.
    EXPECT_EQ(m_sp->_Suche_Text(QString(), QStringLiteral("Bitte warten"), QStringLiteral("x"), nummer),
              QStringLiteral("Attendez"));
    EXPECT_GT(nummer, 0);
    EXPECT_EQ(m_sp->_Suche_Text(QString(), QStringLiteral("abbrechen "), QStringLiteral("x"), nummer),
              QStringLiteral("Annuler"));
    // The text is known but has no translation: the default comes back, yet nummer is positive.
    // Only this number tells the caller the difference from an unknown text.
    EXPECT_EQ(m_sp->_Suche_Text(QString(), QStringLiteral("Nur deutsch"), QStringLiteral("Vorgabe"), nummer),
              QStringLiteral("Vorgabe"));
    EXPECT_GT(nummer, 0);
    // nummer still holds the positive value of the previous call, so the -1 checked below shows
    // that a miss sets it too.
    EXPECT_EQ(m_sp->_Suche_Text(QString(), QStringLiteral("Unbekannt"), QStringLiteral("Vorgabe"), nummer),
              QStringLiteral("Vorgabe"));
    EXPECT_EQ(nummer, -1);
}

TEST_F(SpracheTest, UnknownMessageRegistersItself)
{
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("EN"), QString())));
    const QString meldung = QStringLiteral("Der Auftrag %P1 wurde gelöscht.");
    // The user gets the German text with its value filled in, while the dictionary stores the text
    // with %P1. One entry therefore serves every order number.
    EXPECT_EQ(m_sp->_GetMeldungInFremdsprache(QString(), meldung, QStringLiteral("17")),
              QStringLiteral("Der Auftrag 17 wurde gelöscht."));
    // An empty object name means the message belongs to $SYSTEM, the object for texts without a
    // form.
    EXPECT_EQ(registriertUnter(meldung), QStringList{QStringLiteral("$SYSTEM")});
    EXPECT_EQ(scalar(QStringLiteral("select MASTER_LANG_TEXT from SPRACHE_MASTER where MASTER_TEXT_INDEX = "
                                    "'DER AUFTRAG %P1 WURDE GELÖSCHT.'")).toString(),
              meldung);
    // a form's message goes under the form's class
    TFTestKunden form;
    // Sets the name under which the module files the form's texts; the entry checked below carries
    // it in upper case.
    form.setClassName(QStringLiteral("TFTestKunden"));
    m_sp->_GetMeldungInFremdsprache_Formular(&form, QStringLiteral("Kunde gesperrt"), QString());
    EXPECT_EQ(registriertUnter(QStringLiteral("Kunde gesperrt")), QStringList{QStringLiteral("TFTESTKUNDEN")});
    // a text of one character is never registered
    m_sp->_GetMeldungInFremdsprache(QString(), QStringLiteral(" ? "), QString());
    // Outer blanks do not count towards the length: " ? " has three characters but only one after
    // trimming.
    EXPECT_TRUE(registriertUnter(QStringLiteral("?")).isEmpty());
}

TEST_F(SpracheTest, AKeyMatchWithAnotherFullTextCountsAsNotFound)
{
    // Exactly 100 characters, which fills the whole key. Whatever follows is cut off, so both
    // texts below get the same key and differ only in the full text.
    const QString basis(100, QLatin1Char('x'));
    text(QStringLiteral("$SYSTEM"), basis + QStringLiteral(" erster Schluss"),
         {{QStringLiteral("EN"), QStringLiteral("first")}});
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("EN"), QString())));
    EXPECT_EQ(m_sp->_GetMeldungInFremdsprache(QString(), basis + QStringLiteral(" erster Schluss")),
              QStringLiteral("first"));
    int nummer = 0;
    // The key matches the stored row, so without a comparison of the full text this lookup would
    // answer "first" for a different sentence.
    EXPECT_EQ(m_sp->_Suche_Text(QString(), basis + QStringLiteral(" zweiter"), QStringLiteral("d"), nummer),
              QStringLiteral("d"));
    EXPECT_EQ(nummer, -1);
    // registered again: the key keeps the text its translations belong to
    EXPECT_EQ(m_sp->_GetMeldungInFremdsprache(QString(), basis + QStringLiteral(" zweiter")),
              basis + QStringLiteral(" zweiter"));
    // The second text was shown in German and tried to register itself, but the row count stays at
    // one and the first text is kept. Overwriting it would attach the translation "first" to the
    // wrong sentence.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SPRACHE_MASTER")).toInt(), 1);
    EXPECT_TRUE(scalar(QStringLiteral("select MASTER_LANG_TEXT from SPRACHE_MASTER")).toString().endsWith(
        QStringLiteral("erster Schluss")));
}

TEST_F(SpracheTest, MessageBoxesShowKnownSystemTextsTranslated)
{
    text(QStringLiteral("$SYSTEM"), QStringLiteral("Die Daten wurden gespeichert."),
         {{QStringLiteral("EN"), QStringLiteral("The data were saved.")}});
    // Shown before any language is set, so the box has to carry the German text although a
    // translation is already stored.
    mv::vcl::showMessage(QStringLiteral("Die Daten wurden gespeichert."));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Daten wurden gespeichert."));
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("EN"), QString())));
    mv::vcl::showMessage(QStringLiteral("Die Daten wurden gespeichert."));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("The data were saved."));
    // texts with values put in are shown as they are and not registered
    mv::vcl::showMessage(QStringLiteral("Auftrag 4711 gespeichert."));
    // Message boxes look texts up but do not register unknown ones. A text with an order number
    // already in it would otherwise add a new entry for each order.
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Auftrag 4711 gespeichert."));
    EXPECT_TRUE(registriertUnter(QStringLiteral("Auftrag 4711 gespeichert.")).isEmpty());
}

TEST_F(SpracheTest, ForeignTextsAreInsertedOrReplaced)
{
    text(QStringLiteral("$SYSTEM"), QStringLiteral("Schließen"));
    // The code and the German text are both normalised before use: " en" becomes EN and "schließen
    // " becomes the key SCHLIESSEN. The answer is a positive number.
    const int nummer = m_sp->_Speichere_Fremdtext(QStringLiteral(" en"), QStringLiteral("schließen "),
                                                  QStringLiteral("Close"));
    EXPECT_GT(nummer, 0);
    // Same language and same key give the same number, because the row is replaced and no second
    // one is inserted.
    EXPECT_EQ(m_sp->_Speichere_Fremdtext(QStringLiteral("EN"), QStringLiteral("SCHLIESSEN"), QStringLiteral("Shut")),
              nummer);
    // An empty text is a valid value: it overwrites the old one and the row stays, as the count of
    // one shows.
    EXPECT_EQ(m_sp->_Speichere_Fremdtext(QStringLiteral("EN"), QStringLiteral("SCHLIESSEN"), QString()), nummer);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SPRACHE_FREMD")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select SPRACHE_KZ from SPRACHE_FREMD")).toString(), QStringLiteral("EN"));
    // A blank language code is refused with -1.
    EXPECT_EQ(m_sp->_Speichere_Fremdtext(QStringLiteral(" "), QStringLiteral("SCHLIESSEN"), QStringLiteral("x")), -1);

    // the new text reaches memory with the next load
    m_sp->_Speichere_Fremdtext(QStringLiteral("EN"), QStringLiteral("SCHLIESSEN"), QStringLiteral("Close"));
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("EN"), QString())));
    EXPECT_EQ(m_sp->_GetMeldungInFremdsprache(QString(), QStringLiteral("Schließen")), QStringLiteral("Close"));
}

TEST_F(SpracheTest, UnusedObjectsLeaveMemoryAfterFifteenMinutes)
{
    QDateTime jetzt(QDate(2024, 5, 6), QTime(10, 0));
    // The lambda captures jetzt by reference, so moving that variable later moves the module's
    // clock without waiting.
    m_sp->Jetzt = [&jetzt] { return jetzt; };
    text(QStringLiteral("TFALT"), QStringLiteral("Alter Text"), {{QStringLiteral("EN"), QStringLiteral("Old")}});
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("EN"), QString())));
    // The mixed-case name must lead to the same row as TFALT, which the count of 1 below confirms.
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_LadeWoerterBuch_Objekte(nullptr, QStringLiteral("tfAlt"))));
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_LadeWoerterBuch_Objekte(nullptr, QStringLiteral("TFNEU"))));
    TqvMemTable* objekte = m_sp->kbmMemTbl_WB_Objekte;
    // Answers how many uses an object has, or -1 when it has no row in memory. The two must stay
    // apart: 0 means unused but still loaded. Each call moves the table's current row.
    auto anzahl = [objekte](const QString& name) {
        return objekte->locate(QStringLiteral("OBJEKT_NAME"), name)
                   ? objekte->fieldByName(QStringLiteral("ANZAHL")).asInteger()
                   : -1;
    };
    EXPECT_EQ(anzahl(QStringLiteral("TFALT")), 1);
    // its form closes; 14 minutes later it is still there
    TFTestKunden form;
    form.setClassName(QStringLiteral("TFALT"));
    m_sp->_DeRegister_Formular(nullptr, &form);
    // The second call finds the count already at 0 and must leave it there; a negative count would
    // be thrown off by the next load.
    m_sp->_DeRegister_Formular(nullptr, &form);
    EXPECT_EQ(anzahl(QStringLiteral("TFALT")), 0);
    jetzt = jetzt.addSecs(14 * 60);
    // Unused objects are dropped while another object is being loaded, so the time alone changes
    // nothing. At 10:14 TFALT is 14 minutes old and stays.
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_LadeWoerterBuch_Objekte(nullptr, QStringLiteral("TFNEU"))));
    EXPECT_EQ(anzahl(QStringLiteral("TFALT")), 0);
    int nummer = 0;
    EXPECT_EQ(m_sp->_Suche_Text(QStringLiteral("TFALT"), QStringLiteral("Alter Text"), QString(), nummer),
              QStringLiteral("Old"));
    // 16 minutes after its last load it goes; objects in use and "$SYSTEM" stay
    jetzt = jetzt.addSecs(2 * 60);
    // Now 10:16, past the limit of 15 minutes for TFALT, which was last loaded at 10:00.
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_LadeWoerterBuch_Objekte(nullptr, QStringLiteral("TFNEU"))));
    EXPECT_EQ(anzahl(QStringLiteral("TFALT")), -1);
    // TFNEU was loaded at 10:00, 10:14 and 10:16 and never deregistered, which makes three.
    EXPECT_EQ(anzahl(QStringLiteral("TFNEU")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("$SYSTEM")), 1);
    EXPECT_EQ(m_sp->_Suche_Text(QStringLiteral("TFALT"), QStringLiteral("Alter Text"), QStringLiteral("weg"), nummer),
              QStringLiteral("weg"));
    // loaded again on its next use
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_LadeWoerterBuch_Objekte(nullptr, QStringLiteral("TFALT"))));
    // Only the copy in memory had gone; the database row was untouched, so a new load brings the
    // translation back.
    EXPECT_EQ(m_sp->_Suche_Text(QStringLiteral("TFALT"), QStringLiteral("Alter Text"), QString(), nummer),
              QStringLiteral("Old"));
}

TEST_F(SpracheTest, TheLoggedInUsersLanguagesComeFromTheUserData)
{
    text(QStringLiteral("$SYSTEM"), QStringLiteral("Auftrag"), {{QStringLiteral("FR"), QStringLiteral("Commande")}});
    // The user name is stored in upper case while the login name below is in lower case, so the
    // match must ignore case. The second language is null and must end up as DE.
    exec(QStringLiteral("insert into USERDATEN (NUMMER, NAME, USERNAME, SPRACHE_FREMD_1, SPRACHE_FREMD_2) "
                        "values (1, 'Marie', 'MARIE', 'FR', null)"));
    T_dataUser benutzer;
    _dataUser = &benutzer;
    Aktueller_Anmeldename = QStringLiteral("marie");
    // Also loads the texts, since "Commande" is found below without a call of
    // _Benutzersprachen_Setzen.
    EXPECT_TRUE(m_sp->_Benutzersprachen_Laden());
    // The global points at a local object and must be cleared before that object goes out of
    // scope.
    _dataUser = nullptr;
    EXPECT_EQ(m_sp->SprachKz_1, QStringLiteral("FR"));
    EXPECT_EQ(m_sp->SprachKz_2, QStringLiteral("DE"));
    EXPECT_TRUE(m_sp->Fremdsprache_Aktiv());
    EXPECT_EQ(m_sp->_GetMeldungInFremdsprache(QString(), QStringLiteral("Auftrag")), QStringLiteral("Commande"));

    // a user without a row keeps German
    TDM_Sprache ohne;
    // _dataUser is null again at this point: the call still answers success and leaves the new
    // module at DE.
    EXPECT_TRUE(ohne._Benutzersprachen_Laden());
    EXPECT_EQ(ohne.SprachKz_1, QStringLiteral("DE"));
    EXPECT_FALSE(ohne.Fremdsprache_Aktiv());
}

TEST_F(SpracheTest, UserDataThatCannotBeReadAnswerTheFaultAndChangeNoLanguage)
{
    // Without this column the query for the user's languages fails.
    exec(QStringLiteral("alter table USERDATEN drop SPRACHE_FREMD_1"));
    T_dataUser benutzer;
    _dataUser = &benutzer;
    Aktueller_Anmeldename = QStringLiteral("marie");
    // Sets two codes other than DE, so that the checks at the end can tell "unchanged" from "reset
    // to German".
    ASSERT_TRUE(mv::testing::erledigt(m_sp->_Benutzersprachen_Setzen(QStringLiteral("FR"), QStringLiteral("EN"))));
    const TErgebnis<> r = m_sp->_Benutzersprachen_Laden();
    _dataUser = nullptr;
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Für den Anwender \"marie\" konnten die Spracheinstellung zur "
                                          "Anwenderoberfläche nicht ermittelt werden."));
    EXPECT_EQ(m_sp->SprachKz_1, QStringLiteral("FR"));
    EXPECT_EQ(m_sp->SprachKz_2, QStringLiteral("EN"));
    EXPECT_TRUE(berichte().isEmpty());
}

// Texts that cannot be read (here a language code longer than its column
// makes the statement fail) are answered to the caller, whatever the way in;
// the module itself opens no box and writes no problem report.
TEST_F(SpracheTest, DictionaryThatCannotBeReadAnswersTheFaultWithoutABox)
{
    TFTestKunden form;
    struct Fall {
        const char* weg;
        std::function<TErgebnis<>()> aufruf;
    };
    // The order of the rows matters. The first sets the overlong code, and the other three set no
    // language themselves, so they fail only because that code is still in place.
    const Fall faelle[] = {
        {"after the login", [&] { return m_sp->_Benutzersprachen_Setzen(QStringLiteral("ENGLISCH"), QString()); }},
        {"an object", [&] { return m_sp->_LadeWoerterBuch_Objekte(nullptr, QStringLiteral("TFNEU")); }},
        {"a form", [&] { return m_sp->_Uebersetze_Formular(&form, &form, QStringLiteral("TFTESTKUNDEN")); }},
        {"the reload", [&] { return m_sp->_WoerterBuch_Neu_Laden(nullptr); }},
    };
    for (const Fall& f : faelle) {
        const TErgebnis<> r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler) << f.weg;
        EXPECT_EQ(r.Meldung(), QStringLiteral("Das Wörterbuch konnte nicht eingelesen werden:")) << f.weg;
        // The message is the same for every way in; the failed statement is found in the detail.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("from sprache_objekt so"))) << f.weg;
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());

    // the reload tries every object and ends well once the texts can be read
    text(QStringLiteral("TFNEU"), QStringLiteral("Neuer Text"), {{QStringLiteral("EN"), QStringLiteral("New text")}});
    m_sp->SprachKz_1 = QStringLiteral("EN");
    // TFNEU had been asked for only in a load that failed, yet the reload fetches its texts. The
    // language was set directly in the field, so this call alone fills the memory.
    EXPECT_TRUE(m_sp->_WoerterBuch_Neu_Laden(nullptr));
    int nummer = 0;
    EXPECT_EQ(m_sp->_Suche_Text(QStringLiteral("TFNEU"), QStringLiteral("Neuer Text"), QString(), nummer),
              QStringLiteral("New text"));
}
