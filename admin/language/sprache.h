#pragma once
// TDM_Sprache: the dictionary that translates the user interface from
// German, the master language, into the logged-in user's languages, and
// fills itself: every German text of a form or message that it meets and
// does not know yet is registered in the database (SPRACHE_MASTER and
// SPRACHE_OBJEKT), so translators only add the foreign texts in the
// dictionary editor.
//
// Texts are grouped by object: a form class (its class name, upper-cased)
// or "$SYSTEM" for texts of no form (messages, captions of shared parts).
// A translation is taken from the user's first language, else from the
// second, else the German text stays. The master key of a text is the text
// upper-cased and trimmed, CR LF as one blank, cut to 100 characters; the
// full German text tells two texts with one key apart.
//
// Wiring: the module binds the language events of the MDI form control
// (MDIProcessControl_MV) when it is created, so every TFQuorForm_MV is
// translated when it is set up, and installs itself as the translator of
// the message box service. After the login the program calls
// _Benutzersprachen_Laden (or _Benutzersprachen_Setzen with the user's two
// language codes).
//
// Objects are loaded from the database on their first use and kept in
// memory; an object whose forms are all closed is dropped 15 minutes after
// its last load, "$"-objects never. Main thread only.
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"
#include "platform/db/dataset.h"

class TqvMemTable;

namespace mv::db {
class Query;
class StoredProcedure;
class Transaction;
}

class TDM_Sprache : public QObject {
    Q_OBJECT
public:
    // DataModuleCreate: binds the events of MDIProcessControl_MV when it
    // exists and installs the message translator
    explicit TDM_Sprache(QObject* owner = nullptr);
    // DataModuleDestroy: unbinds the events, closes the tables, commits
    ~TDM_Sprache() override;

    // the user's first and second language code ("DE" until the login)
    QString SprachKz_1 = QStringLiteral("DE");
    QString SprachKz_2 = QStringLiteral("DE");
    // true when the user's first language is not German: messages are
    // translated and registered (forms are translated and registered always)
    bool Fremdsprache_Aktiv() const { return m_fremdspracheAktiv; }

    // the clock of the memory clearing (tests set their own)
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

    // --- after the login ------------------------------------------------------------
    // The program's steps after a successful login: both codes "DE", the
    // lists of translatable properties and exclusions loaded, the user's
    // codes taken (a blank code leaves "DE"), translation of messages
    // switched on when the first code is not "DE", "$SYSTEM" loaded (the
    // answer of that load).
    TErgebnis<> _Benutzersprachen_Setzen(const QString& Kz1, const QString& Kz2);
    // The same with the codes of the logged-in user: those of the rights
    // user (dataAppGuard, Anwender_Nummer) when the row is found, then those
    // of the USERDATEN row (_dataUser, Aktueller_Anmeldename) when found;
    // "DE" otherwise. Modules that do not exist are skipped. User data that
    // cannot be read answer their Fehler and leave the languages unchanged;
    // then the answer of _Benutzersprachen_Setzen.
    TErgebnis<> _Benutzersprachen_Laden();

    // --- messages ---------------------------------------------------------------------
    // The message in the user's language with %P1, %P2 ... filled from the
    // argument list (comma-text: entries separated by commas or blanks, "…"
    // for an entry with commas or blanks; blank entries are dropped). An
    // unknown message is registered when translation is active. A blank
    // object name means "$SYSTEM".
    QString _GetMeldungInFremdsprache(const QString& Objekt, const QString& Text, const QString& Argumente = {});
    // the same with the form's class name as object
    QString _GetMeldungInFremdsprache_Formular(const QObject* Form, const QString& Text,
                                               const QString& Argumente = {});
    // the answer to OnMSGetTextInFremdsprache
    QString _GetTextInFremdsprache(const QString& Objekt, const QString& Text, const QString& Argumente);
    // the handler for components' OnqvTranslateLanguage ("$SYSTEM")
    void _TranslateLanguage(QObject* Sender, const QString& Text, const QString& Argumente, QString& NeuerText);

    // --- objects and forms --------------------------------------------------------------
    // Loads an object's texts (clearing old objects first); an object already
    // in memory only counts one more user. `Form`, when given, is registered
    // without question when the object has no texts in the database.
    // Fehler "Das Wörterbuch konnte nicht eingelesen werden:" (the statement
    // and the database's error as detail) when the texts cannot be read; the
    // object then stays in memory without texts.
    TErgebnis<> _LadeWoerterBuch_Objekte(QObject* Form, const QString& Objekt);
    // the answer to OnMSSetSpracheFormular: loads the object and translates
    // the form and the components it owns (also when the load failed: with
    // what is in memory); answers the load's answer, for the opening form
    // to show once
    TErgebnis<> _Uebersetze_Formular(QObject* Sender, QObject* Form, const QString& Objekt);
    // translates the component's translatable properties; true when one changed
    bool _Uebersetze_Komponente(QObject* Komponente, const QString& Objekt);
    // The translation of a text (the default when there is none) and its
    // master number (-1 when the object does not know the text).
    QString _Suche_Text(const QString& Objekt, const QString& Text, const QString& Vorgabe, int& MasterNummer);
    // the answer to OnMSRegisterObject: registers the texts of a form (under
    // its class name) and of the components it owns; a form that shows
    // translated texts is left alone. With Fragen nothing is registered: the
    // answer is what the user's command must ask first, in the user's
    // language: Abgelehnt "Diese Option kann nur ausgeführt werden, wenn die
    // Sprache auf Deutsch (DE) eingestellt ist." for a form that shows
    // translated texts, else the Rueckfrage "Möchten Sie dieses Formular für
    // die mehrsprachige Anwenderoberfläche im Wörterbuch prüfen /
    // registrieren?"; after the user's yes the command calls again without.
    TErgebnis<> _Registriere_Objekt(QObject* Sender, QObject* Form, bool Fragen);
    void _Registriere_Komponente(QObject* Komponente, const QString& Objekt);
    // the master number, or -1 when the text is not registered (shorter than
    // 2 characters, property not translatable, class excluded)
    int _Registriere_Text(const QString& Objekt, const QString& Klasse, const QString& Eigenschaft,
                          const QString& Typ, const QString& Wert);
    // stores the foreign text of a language (code and key trimmed and
    // upper-cased); the number of the SPRACHE_FREMD row, -1 for a blank code
    // or key; database errors reach the caller
    int _Speichere_Fremdtext(const QString& SprachKz, const QString& MasterSchluessel, const QString& Text);
    void _Set_Fremdsprache_Aktiv(bool Aktiv);
    void _Lade_Komponenten_Listen();
    void _Lade_Properties();
    void _Lade_Komponenten();
    // drops unused objects older than 15 minutes ("$"-objects stay)
    void _WoerterBuch_Aufraeumen();
    void _WoerterBuch_Oeffnen(QObject* Sender);
    void _WoerterBuch_Oeffnen_Objekt(QObject* Sender, QObject* Form);
    // reloads every object in memory (each starts again with ANZAHL 1); all
    // are tried, the first failure is the answer
    TErgebnis<> _WoerterBuch_Neu_Laden(QObject* Sender);
    // the answer to OnMSDeRegister_Formular: one user fewer for the object
    void _DeRegister_Formular(QObject* Sender, QObject* Form);

    // --- helpers ----------------------------------------------------------------------------
    static QString _Master_Schluessel(const QString& Text);
    // the entries of a comma-text argument list, blank entries dropped
    static QStringList _Argumente(const QString& Argumente);
    // %P1 … %Pn filled; a placeholder takes the longest number that names an
    // entry, and inserted values are not searched again
    static QString _Platzhalter_Fuellen(const QString& Text, const QStringList& Werte);
    // the object list of the editor for a form: 'KLASSE' and the classes of
    // the framework forms it owns
    static QString _Objekt_Vorgabe(const QObject* Form);

    // the dictionary editor; set by the editor's module, replaced by tests
    // (argument: the object preset, empty for the whole dictionary)
    std::function<void(const QString& ObjektVorgabe)> EditorOeffnen;

    // --- the module's components -------------------------------------------------------
    mv::db::Transaction* IBTransTemp;
    mv::db::Query* IBQry_WB_Texte;
    mv::db::Query* IBQry_GetProperties;
    mv::db::Query* IBQry_GetCompoents;
    mv::db::StoredProcedure* IBSP_Sprache_Master_IU;
    mv::db::StoredProcedure* IBSP_Sprache_Fremd_IU;
    TqvMemTable* kbmMemTbl_Properties;
    TqvMemTable* kbmMemTbl_Components;
    TqvMemTable* kbmMemTbl_WB_Objekte;
    TqvMemTable* kbmMemTbl_WB_Texte;

private:
    struct Eigenschaft {
        QString name;
        QString typ;
        QString wert;
    };
    // the properties considered on a component, in order
    static QList<Eigenschaft> eigenschaften(const QObject* o);
    static bool eigenschaftSetzen(QObject* o, const QString& name, const QString& wert);
    static QString objektName(const QString& name);
    static QString klassenName(const QObject* o);

    // a transaction of its own; for reading only: inside the shared reads
    void taStarten(bool nurLesen = false);
    void taBeenden();
    void listeLaden(mv::db::Query* q, TqvMemTable* t);
    bool istEigenschaft(const QString& name) const;
    bool istAusgeschlossen(const QString& klasse, const QString& eigenschaft) const;
    void formularUebersetzen(QObject* Sender, QObject* Form, const QString& Objekt);
    void indexNeuAufbauen();
    static QString textSchluessel(const QString& objekt, const QString& masterIndex);

    bool m_fremdspracheAktiv = false;
    int m_naechstesObjekt = 1;
    QSet<QString> m_eigenschaften;
    QSet<QString> m_ausschluesse;
    // (OBJEKT_NAME, MASTER_TEXT_INDEX) upper-cased -> row of kbmMemTbl_WB_Texte
    QHash<QString, mv::db::DataSet::Bookmark> m_textIndex;
};

// the one instance; created and freed by the program block (tests create
// their own)
inline TDM_Sprache* DM_Sprache = nullptr;
