// TDM_Sprache: creation and wiring, the lists of translatable properties
// and exclusions, the objects in memory, look-up, messages and the foreign
// texts.
#include "admin/language/sprache.h"

#include <QPointer>

#include "admin/language/woerterbuch.h"
#include "admin/rights/dataappguard.h"
#include "admin/userdata/datauser.h"
#include "core/globals.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/quorform_mv.h"
#include "core/memtable/memtable.h"
#include "platform/db/fehlertext.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using mv::db::FieldType;

namespace {

// Object name for texts that belong to no form. The leading '$' also matters:
// _WoerterBuch_Aufraeumen spares names that begin with it.
const QString kSystem = QStringLiteral("$SYSTEM");

TqvMemTable* tabelle(QObject* besitzer, const char* name)
{
    auto* t = new TqvMemTable(besitzer);
    t->setObjectName(QString::fromLatin1(name));
    return t;
}

// Only prepares the query. It is opened later, after taStarten has given it a database and started
// the transaction.
mv::db::Query* abfrage(QObject* besitzer, mv::db::Transaction* ta, const char* name, const QString& sql)
{
    auto* q = new mv::db::Query(besitzer);
    q->setObjectName(QString::fromLatin1(name));
    q->setTransaction(ta);
    q->setSql(sql);
    return q;
}

mv::db::StoredProcedure* prozedur(QObject* besitzer, mv::db::Transaction* ta, const char* name, const char* proc)
{
    auto* p = new mv::db::StoredProcedure(besitzer);
    p->setObjectName(QString::fromLatin1(name));
    p->setTransaction(ta);
    p->setStoredProcName(QString::fromLatin1(proc));
    return p;
}


} // namespace

// --- creation ----------------------------------------------------------------------------

TDM_Sprache::TDM_Sprache(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("DM_Sprache"));
    // One transaction serves all the queries and procedures below. They therefore cannot run
    // independently: each database step starts it with taStarten and must end it with taBeenden
    // before the next step begins. With nowait a lock conflict is reported at once instead of
    // holding up the program.
    IBTransTemp = new mv::db::Transaction(this);
    IBTransTemp->setObjectName(QStringLiteral("IBTransTemp"));
    IBTransTemp->setParams(
        {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});

    // The outer joins keep a master text that has no translation, with null in the language
    // columns. One row thus carries the German text and both foreign texts, which is the layout of
    // kbmMemTbl_WB_Texte.
    IBQry_WB_Texte = abfrage(
        this, IBTransTemp, "IBQry_WB_Texte",
        QStringLiteral(
            "select so.nummer as so_nummer, so.objekt_name, sm.nummer as sm_nummer, sm.master_text_index, "
            "sm.master_lang_text, sf_1.lang_text as lang_text_1, sf_2.lang_text as lang_text_2 "
            "from sprache_objekt so "
            "join sprache_master sm on (sm.master_text_index = so.master_text_index) "
            "left outer join sprache_fremd sf_1 on ((sf_1.master_text_index = sm.master_text_index) "
            "and (sf_1.sprache_kz = :SPRACH_KZ_1)) "
            "left outer join sprache_fremd sf_2 on ((sf_2.master_text_index = sm.master_text_index) "
            "and (sf_2.sprache_kz = :SPRACH_KZ_2)) "
            "where so.objekt_name = trim(upper(:OBJEKT_NAME)) "
            "order by sm.master_text_index"));
    IBQry_GetProperties = abfrage(
        this, IBTransTemp, "IBQry_GetProperties",
        QStringLiteral("select sc.nummer, sc.name from sprache_components sc where sc.property = 'J'"));
    // The excluded names. An entry may be a class or a class with a property, as istAusgeschlossen
    // looks up both forms.
    IBQry_GetCompoents = abfrage(
        this, IBTransTemp, "IBQry_GetCompoents",
        QStringLiteral("select sc.nummer, sc.name from sprache_components sc "
                       "where sc.uebersetzen = 'N' and sc.property = 'N'"));
    IBSP_Sprache_Master_IU = prozedur(this, IBTransTemp, "IBSP_Sprache_Master_IU", "SPRACHE_MASTER_IU");
    IBSP_Sprache_Fremd_IU = prozedur(this, IBTransTemp, "IBSP_Sprache_Fremd_IU", "SPRACHE_FREMD_IU");

    kbmMemTbl_Properties = tabelle(this, "kbmMemTbl_Properties");
    kbmMemTbl_Properties->addFieldDef(QStringLiteral("NUMMER"), FieldType::Integer);
    kbmMemTbl_Properties->addFieldDef(QStringLiteral("NAME"), FieldType::String, 100);
    kbmMemTbl_Components = tabelle(this, "kbmMemTbl_Components");
    kbmMemTbl_Components->addFieldDef(QStringLiteral("NUMMER"), FieldType::Integer);
    kbmMemTbl_Components->addFieldDef(QStringLiteral("NAME"), FieldType::String, 100);
    kbmMemTbl_WB_Objekte = tabelle(this, "kbmMemTbl_WB_Objekte");
    kbmMemTbl_WB_Objekte->addFieldDef(QStringLiteral("NUMMER"), FieldType::Integer);
    kbmMemTbl_WB_Objekte->addFieldDef(QStringLiteral("OBJEKT_NAME"), FieldType::String, 50);
    kbmMemTbl_WB_Objekte->addFieldDef(QStringLiteral("ERFASST_AM"), FieldType::DateTime);
    kbmMemTbl_WB_Objekte->addFieldDef(QStringLiteral("ANZAHL"), FieldType::Integer);
    kbmMemTbl_WB_Objekte->addFieldDef(QStringLiteral("LOESCHEN"), FieldType::String, 1);
    kbmMemTbl_WB_Texte = tabelle(this, "kbmMemTbl_WB_Texte");
    kbmMemTbl_WB_Texte->addFieldDef(QStringLiteral("NUMMER"), FieldType::Integer);
    kbmMemTbl_WB_Texte->addFieldDef(QStringLiteral("OBJEKT_NAME"), FieldType::String, 50);
    kbmMemTbl_WB_Texte->addFieldDef(QStringLiteral("MASTER_TEXT_INDEX"), FieldType::String, 100);
    kbmMemTbl_WB_Texte->addFieldDef(QStringLiteral("MASTER_LANG_TEXT"), FieldType::Memo);
    kbmMemTbl_WB_Texte->addFieldDef(QStringLiteral("LANG_TEXT_1"), FieldType::Memo);
    kbmMemTbl_WB_Texte->addFieldDef(QStringLiteral("LANG_TEXT_2"), FieldType::Memo);
    // These two stay open for the life of the object, since look-ups and counts work on them
    // directly. The two list tables are opened by listeLaden when they are first filled.
    kbmMemTbl_WB_Objekte->open();
    kbmMemTbl_WB_Texte->open();

    // The handlers hold a bare this, so the destructor has to take every one of them back. A
    // handler added here needs its counterpart there.
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV) {
        pc->OnMSSetSpracheFormular = [this](QObject* s, QObject* f, const QString& k) {
            return _Uebersetze_Formular(s, f, k);
        };
        pc->OnMSRegisterObject = [this](QObject* s, QObject* f, bool fragen) {
            return _Registriere_Objekt(s, f, fragen);
        };
        pc->OnMSWoerterBuch_Oeffnen_Objekt = [this](QObject* s, QObject* f) { _WoerterBuch_Oeffnen_Objekt(s, f); };
        pc->OnMSWoerterBuch_Oeffnen = [this](QObject* s) { _WoerterBuch_Oeffnen(s); };
        // a form's "Wörterbuch: Neu laden" (the reload does not depend on the asking form)
        pc->OnMSWoerterBuch_NeuLaden = [this](QObject*) { return _WoerterBuch_Neu_Laden(nullptr); };
        pc->OnMSDeRegister_Formular = [this](QObject* s, QObject* f) { _DeRegister_Formular(s, f); };
        pc->OnMSGetTextInFremdsprache = [this](const QString& k, const QString& t, const QString& a) {
            return _GetTextInFremdsprache(k, t, a);
        };
    }

    EditorOeffnen = [this](const QString& vorgabe) { TFSpracheWoerterBuch::_Anzeigen(vorgabe, this); };

    // Message boxes shown with a fixed German text are translated when the
    // text is known under "$SYSTEM"; texts are not registered here, since
    // many of them carry the values the program put in.
    QPointer<TDM_Sprache> ich(this);
    // The translator is held outside this object, hence the guarded pointer. The empty default
    // passed to _Suche_Text makes an unknown text come back as an empty string, so it can be told
    // apart from a translation.
    mv::vcl::setMessageTranslator([ich](const QString& text) -> QString {
        if (!ich || !ich->Fremdsprache_Aktiv())
            return QString();
        int nummer = -1;
        return ich->_Suche_Text(kSystem, text, QString(), nummer);
    });
}

TDM_Sprache::~TDM_Sprache()
{
    // The callbacks go first, so that no message or form can call into the object while its tables
    // are being closed.
    mv::vcl::setMessageTranslator(nullptr);
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV) {
        pc->OnMSSetSpracheFormular = nullptr;
        pc->OnMSRegisterObject = nullptr;
        pc->OnMSWoerterBuch_Oeffnen_Objekt = nullptr;
        pc->OnMSWoerterBuch_Oeffnen = nullptr;
        pc->OnMSWoerterBuch_NeuLaden = nullptr;
        pc->OnMSDeRegister_Formular = nullptr;
        pc->OnMSGetTextInFremdsprache = nullptr;
    }
    // An exception must not leave a destructor, so a failure while closing or ending the
    // transaction is swallowed.
    try {
        IBQry_WB_Texte->close();
        IBQry_GetCompoents->close();
        IBQry_GetProperties->close();
        kbmMemTbl_WB_Texte->close();
        kbmMemTbl_WB_Objekte->close();
        transaktionFestschreiben(IBTransTemp);
    } catch (...) {
    }
    // The global is cleared only if it points to this instance; another one that has taken its
    // place stays registered.
    if (DM_Sprache == this)
        DM_Sprache = nullptr;
}

// --- database steps ---------------------------------------------------------------------

void TDM_Sprache::taStarten(bool nurLesen)
{
    // The main database is assigned at the first use rather than in the constructor, because
    // _dataGlobal may not exist yet at that time.
    if (_dataGlobal && !IBTransTemp->defaultDatabase())
        IBTransTemp->setDefaultDatabase(_dataGlobal->hauptDatenbank());
    for (QObject* o : {static_cast<QObject*>(IBQry_WB_Texte), static_cast<QObject*>(IBQry_GetProperties),
                       static_cast<QObject*>(IBQry_GetCompoents), static_cast<QObject*>(IBSP_Sprache_Master_IU),
                       static_cast<QObject*>(IBSP_Sprache_Fremd_IU)}) {
        if (_dataGlobal)
            _dataGlobal->_Dataset_DB_Setzen(o);
    }
    // The shared transaction may still be open from an earlier step, so it is ended before it is
    // started again, for reading or for writing.
    transaktionFestschreiben(IBTransTemp);
    if (nurLesen)
        transaktionZumLesen(IBTransTemp);
    else
        IBTransTemp->start();
}

void TDM_Sprache::taBeenden()
{
    transaktionFestschreiben(IBTransTemp);
}

// --- lists of translatable properties and exclusions ---------------------------------

void TDM_Sprache::listeLaden(mv::db::Query* q, TqvMemTable* t)
{
    // Replaces the table's rows with the query's result. The old rows are dropped before the
    // database is asked, so after an exception the table is empty or partly filled. The callers
    // build their name set only after a successful return, so the set last in use survives such a
    // failure.
    if (!t->active())
        t->open();
    t->emptyDataSet();
    try {
        taStarten(true);
        q->close();
        q->open();
        for (; !q->eof(); q->next()) {
            t->append();
            t->fieldByName(QStringLiteral("NUMMER")).setValue(q->fieldByName(QStringLiteral("NUMMER")).value());
            t->fieldByName(QStringLiteral("NAME")).setAsString(q->fieldByName(QStringLiteral("NAME")).asString());
            t->post();
        }
        t->commitUpdates();
        q->close();
    } catch (...) {
        // Query and transaction are released before the exception travels on, or the next step
        // would find the shared transaction still in use.
        q->close();
        taBeenden();
        throw;
    }
    taBeenden();
}

void TDM_Sprache::_Lade_Komponenten_Listen()
{
    _Lade_Properties();
    _Lade_Komponenten();
}

namespace {

// Collects the names for fast look-up. They are trimmed but keep their case, and this walk leaves
// the table's cursor at the end.
QSet<QString> namenMenge(TqvMemTable* t)
{
    QSet<QString> menge;
    for (t->first(); !t->eof(); t->next())
        menge.insert(t->fieldByName(QStringLiteral("NAME")).asString().trimmed());
    return menge;
}

} // namespace

void TDM_Sprache::_Lade_Properties()
{
    listeLaden(IBQry_GetProperties, kbmMemTbl_Properties);
    m_eigenschaften = namenMenge(kbmMemTbl_Properties);
}

void TDM_Sprache::_Lade_Komponenten()
{
    listeLaden(IBQry_GetCompoents, kbmMemTbl_Components);
    m_ausschluesse = namenMenge(kbmMemTbl_Components);
}

bool TDM_Sprache::istEigenschaft(const QString& name) const
{
    // The name asked for is upper-cased but the set is not, so a list entry matches only if it is
    // stored in upper case.
    return m_eigenschaften.contains(name.trimmed().toUpper());
}

bool TDM_Sprache::istAusgeschlossen(const QString& klasse, const QString& eigenschaft) const
{
    const QString k = klasse.trimmed().toUpper();
    // For class "TLabel" and property "Caption" the set is asked for "TLABEL", which excludes the
    // whole class, and then for "TLABEL.CAPTION", which excludes just that property.
    return m_ausschluesse.contains(k)
           || m_ausschluesse.contains(k + QLatin1Char('.') + eigenschaft.trimmed().toUpper());
}

void TDM_Sprache::_Set_Fremdsprache_Aktiv(bool Aktiv)
{
    // Setting the same state again costs nothing; the lists are read from the database only on a
    // real change.
    if (Aktiv == m_fremdspracheAktiv)
        return;
    m_fremdspracheAktiv = Aktiv;
    _Lade_Komponenten_Listen();
}

TErgebnis<> TDM_Sprache::_Benutzersprachen_Setzen(const QString& Kz1, const QString& Kz2)
{
    // Both codes fall back to DE first, so a blank argument leaves DE in its place. They must be
    // final before the load at the end, because _LadeWoerterBuch_Objekte binds them as query
    // parameters.
    SprachKz_1 = QStringLiteral("DE");
    SprachKz_2 = QStringLiteral("DE");
    // Loaded here as well because _Set_Fremdsprache_Aktiv loads the lists only on a change of
    // state, and is not called at all for a first code of DE.
    _Lade_Komponenten_Listen();
    // the codes are stored upper-cased (_Speichere_Fremdtext)
    if (!Kz1.trimmed().isEmpty())
        SprachKz_1 = Kz1.trimmed().toUpper();
    if (!Kz2.trimmed().isEmpty())
        SprachKz_2 = Kz2.trimmed().toUpper();
    if (SprachKz_1 != QLatin1String("DE"))
        _Set_Fremdsprache_Aktiv(true);
    return _LadeWoerterBuch_Objekte(nullptr, kSystem);
}

TErgebnis<> TDM_Sprache::_Benutzersprachen_Laden()
{
    // Two sources are asked in turn, and the later one wins: codes found through _dataUser replace
    // those from dataAppGuard. If neither finds any, DE remains for both. A failed read returns
    // before _Benutzersprachen_Setzen is reached, so the languages in use stay as they are.
    QString kz1 = QStringLiteral("DE");
    QString kz2 = QStringLiteral("DE");
    QString a;
    QString b;
    if (dataAppGuard) {
        const TErgebnis<bool> gefunden = dataAppGuard->_User_GetSpracheFremd(Anwender_Nummer, a, b);
        if (!gefunden)
            return gefunden;
        if (*gefunden) {
            kz1 = a;
            kz2 = b;
        }
    }
    if (_dataUser) {
        // user data that cannot be read change nothing
        const TErgebnis<bool> gefunden = _dataUser->_User_GetSpracheFremd(Aktueller_Anmeldename, a, b);
        if (!gefunden)
            return gefunden;
        if (*gefunden) {
            kz1 = a;
            kz2 = b;
        }
    }
    return _Benutzersprachen_Setzen(kz1, kz2);
}

// --- keys and names --------------------------------------------------------------------

QString TDM_Sprache::_Master_Schluessel(const QString& Text)
{
    // Builds the look-up key of a master text. "  Datei\r\nfehlt " becomes "DATEI FEHLT". The cut
    // at 100 characters fits the MASTER_TEXT_INDEX field, and it means that long texts with the
    // same beginning share a key; _Suche_Text therefore compares the full text as well.
    QString s = Text.toUpper().trimmed();
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return s.left(100);
}

QString TDM_Sprache::objektName(const QString& name)
{
    return name.trimmed().isEmpty() ? kSystem : name;
}

QString TDM_Sprache::textSchluessel(const QString& objekt, const QString& masterIndex)
{
    // The control character keeps the two parts apart. Without it, object "AB" with text "C" and
    // object "A" with text "BC" would give the same key.
    return objekt.trimmed().toUpper() + QChar(0x1f) + masterIndex.toUpper();
}

void TDM_Sprache::indexNeuAufbauen()
{
    // Maps each key to the bookmark of its record in kbmMemTbl_WB_Texte. It has to run after
    // records were deleted from that table, or the index would go on naming texts that are gone.
    // The walk moves the table's cursor.
    m_textIndex.clear();
    TqvMemTable* t = kbmMemTbl_WB_Texte;
    t->disableControls();
    for (t->first(); !t->eof(); t->next()) {
        m_textIndex.insert(textSchluessel(t->fieldByName(QStringLiteral("OBJEKT_NAME")).asString(),
                                          t->fieldByName(QStringLiteral("MASTER_TEXT_INDEX")).asString()),
                           t->bookmark());
    }
    t->enableControls();
}

// --- objects in memory ------------------------------------------------------------------

void TDM_Sprache::_WoerterBuch_Aufraeumen()
{
    TqvMemTable* objekte = kbmMemTbl_WB_Objekte;
    TqvMemTable* texte = kbmMemTbl_WB_Texte;
    // An object goes when no form uses it and its time stamp is more than 15 minutes old; at 12:00
    // that means before 11:45. The stamp is set when the object is loaded or asked for again, not
    // when a form signs off. A form opened at 11:30 and closed at 11:59 can thus lose its texts at
    // 12:00.
    const QDateTime grenze = Jetzt().addSecs(-15 * 60);
    QStringList weg;
    objekte->disableControls();
    texte->disableControls();
    try {
        for (objekte->first(); !objekte->eof(); objekte->next()) {
            const QString name = objekte->fieldByName(QStringLiteral("OBJEKT_NAME")).asString();
            if (objekte->fieldByName(QStringLiteral("ANZAHL")).asInteger() < 1
                && !name.trimmed().startsWith(QLatin1Char('$'))
                && objekte->fieldByName(QStringLiteral("ERFASST_AM")).asDateTime() < grenze) {
                // Objects are only marked in this pass. Their texts have to go first, and deleting
                // inside this loop would disturb its walk.
                objekte->edit();
                objekte->fieldByName(QStringLiteral("LOESCHEN")).setAsString(QStringLiteral("J"));
                objekte->post();
                weg << name;
            }
        }
        if (!weg.isEmpty()) {
            // No step in the loop header: after deleteRecord the following record is the current
            // one, and an additional next() would skip it.
            for (texte->first(); !texte->eof();) {
                if (weg.contains(texte->fieldByName(QStringLiteral("OBJEKT_NAME")).asString()))
                    texte->deleteRecord();
                else
                    texte->next();
            }
            for (objekte->first(); !objekte->eof();) {
                if (objekte->fieldByName(QStringLiteral("LOESCHEN")).asString() == QLatin1String("J"))
                    objekte->deleteRecord();
                else
                    objekte->next();
            }
            texte->commitUpdates();
            objekte->commitUpdates();
            // The index still holds the keys of the deleted texts. _LadeWoerterBuch_Objekte skips
            // keys it finds there, so without the rebuild a removed object would come back without
            // its texts.
            indexNeuAufbauen();
        }
    } catch (...) {
        objekte->enableControls();
        texte->enableControls();
        throw;
    }
    objekte->enableControls();
    texte->enableControls();
}

TErgebnis<> TDM_Sprache::_LadeWoerterBuch_Objekte(QObject* Form, const QString& Objekt)
{
    // Cleaning up comes before the search, so the requested object itself may be dropped if it is
    // unused and old. It is then read afresh from the database below instead of being revived from
    // memory.
    _WoerterBuch_Aufraeumen();
    QString name = Objekt.trimmed().toUpper();
    if (name.isEmpty())
        name = kSystem;

    TqvMemTable* objekte = kbmMemTbl_WB_Objekte;
    // An object already in memory costs no database access: its use count rises by one and its
    // time stamp is renewed, which protects it from the clean-up. _DeRegister_Formular is the
    // counterpart that lowers the count.
    if (objekte->locate(QStringLiteral("OBJEKT_NAME"), name)) {
        objekte->edit();
        objekte->fieldByName(QStringLiteral("ANZAHL"))
            .setAsInteger(objekte->fieldByName(QStringLiteral("ANZAHL")).asInteger() + 1);
        objekte->fieldByName(QStringLiteral("ERFASST_AM")).setAsDateTime(Jetzt());
        objekte->post();
        return {};
    }
    objekte->append();
    objekte->fieldByName(QStringLiteral("NUMMER")).setAsInteger(m_naechstesObjekt++);
    objekte->fieldByName(QStringLiteral("OBJEKT_NAME")).setAsString(name);
    objekte->fieldByName(QStringLiteral("ERFASST_AM")).setAsDateTime(Jetzt());
    objekte->fieldByName(QStringLiteral("ANZAHL")).setAsInteger(1);
    objekte->fieldByName(QStringLiteral("LOESCHEN")).setAsString(QStringLiteral("N"));
    objekte->post();

    mv::db::Query* q = IBQry_WB_Texte;
    // On success the query is left open inside a running transaction, and the code after the call
    // must close both. If opening fails they are closed here, and the answer carries the SQL text
    // with the database's message.
    auto oeffnen = [this, q, &name]() -> TErgebnis<> {
        taStarten(true);
        q->close();
        q->paramByName(QStringLiteral("SPRACH_KZ_1")).setAsString(SprachKz_1);
        q->paramByName(QStringLiteral("SPRACH_KZ_2")).setAsString(SprachKz_2);
        q->paramByName(QStringLiteral("OBJEKT_NAME")).setAsString(name);
        try {
            q->open();
            return {};
        } catch (const std::exception& e) {
            const QString sql = q->sql();
            q->close();
            taBeenden();
            return TErgebnis<>::Fehler(QStringLiteral("Das Wörterbuch konnte nicht eingelesen werden:"),
                                       sql + QStringLiteral("\r\n\r\n") + mv::db::fehlerText(e));
        }
    };
    if (TErgebnis<> r = oeffnen(); !r)
        return r;
    // A form without any text in the database is registered on the spot and the query is run
    // again, so that the new texts are read in the same call. Query and transaction are closed in
    // between because the query is restarted from the beginning. Without a form there is nothing
    // to register, and the empty result stands.
    if (Form && q->eof()) {
        q->close();
        taBeenden();
        if (TErgebnis<> r = _Registriere_Objekt(Form, Form, false); !r)
            return r;
        if (TErgebnis<> r = oeffnen(); !r)
            return r;
    }

    TqvMemTable* texte = kbmMemTbl_WB_Texte;
    texte->disableControls();
    try {
        for (; !q->eof(); q->next()) {
            const QString objekt = q->fieldByName(QStringLiteral("OBJEKT_NAME")).asString();
            const QString index = q->fieldByName(QStringLiteral("MASTER_TEXT_INDEX")).asString();
            const QString schluessel = textSchluessel(objekt, index);
            // The same master text can be joined to an object more than once. The first row is
            // kept, so a key has one record in memory.
            if (m_textIndex.contains(schluessel))
                continue;
            texte->append();
            texte->fieldByName(QStringLiteral("NUMMER")).setValue(q->fieldByName(QStringLiteral("SM_NUMMER")).value());
            texte->fieldByName(QStringLiteral("OBJEKT_NAME")).setAsString(objekt);
            texte->fieldByName(QStringLiteral("MASTER_TEXT_INDEX")).setAsString(index);
            texte->fieldByName(QStringLiteral("MASTER_LANG_TEXT"))
                .setAsString(q->fieldByName(QStringLiteral("MASTER_LANG_TEXT")).asString());
            texte->fieldByName(QStringLiteral("LANG_TEXT_1"))
                .setAsString(q->fieldByName(QStringLiteral("LANG_TEXT_1")).asString());
            texte->fieldByName(QStringLiteral("LANG_TEXT_2"))
                .setAsString(q->fieldByName(QStringLiteral("LANG_TEXT_2")).asString());
            texte->post();
            // The bookmark is taken after post, when the record has its place in the table.
            m_textIndex.insert(schluessel, texte->bookmark());
        }
        texte->commitUpdates();
    } catch (...) {
        // Controls, query and transaction are all restored before the exception goes on; leaving
        // out one of them would freeze the display or block the next database step.
        texte->enableControls();
        q->close();
        taBeenden();
        throw;
    }
    texte->enableControls();
    q->close();
    taBeenden();
    return {};
}

void TDM_Sprache::_DeRegister_Formular(QObject* Sender, QObject* Form)
{
    if (!Form)
        return;
    // The name is trimmed and upper-cased as in _LadeWoerterBuch_Objekte, since the search would
    // otherwise miss the object.
    const QString name = klassenName(Form).trimmed().toUpper();
    TqvMemTable* objekte = kbmMemTbl_WB_Objekte;
    if (!objekte->locate(QStringLiteral("OBJEKT_NAME"), name))
        return;
    // The count stops at 0, and an object that is not in memory is ignored. Nothing is deleted
    // here: the texts stay available for a quick reopening until _WoerterBuch_Aufraeumen removes
    // them.
    const int anzahl = objekte->fieldByName(QStringLiteral("ANZAHL")).asInteger();
    if (anzahl > 0) {
        objekte->edit();
        objekte->fieldByName(QStringLiteral("ANZAHL")).setAsInteger(anzahl - 1);
        objekte->post();
    }
}

TErgebnis<> TDM_Sprache::_WoerterBuch_Neu_Laden(QObject* Sender)
{
    mv::vcl::WaitCursor sanduhr;
    // The names are collected before the tables are emptied, as they are the only record of what
    // has to be read again.
    QStringList namen;
    TqvMemTable* objekte = kbmMemTbl_WB_Objekte;
    for (objekte->first(); !objekte->eof(); objekte->next())
        namen << objekte->fieldByName(QStringLiteral("OBJEKT_NAME")).asString();
    kbmMemTbl_WB_Texte->emptyDataSet();
    kbmMemTbl_WB_Texte->commitUpdates();
    // The object rows have to go too. If they stayed, _LadeWoerterBuch_Objekte would find each
    // name, raise its count and read nothing.
    objekte->emptyDataSet();
    objekte->commitUpdates();
    m_textIndex.clear();
    // every object is tried; the first failure is the answer
    TErgebnis<> ergebnis;
    for (const QString& name : namen) {
        // Sender is handed on as the form. With null, as the process control's handler passes it,
        // an object without texts in the database stays empty and is not registered.
        TErgebnis<> r = _LadeWoerterBuch_Objekte(Sender, name);
        if (!r && ergebnis)
            ergebnis = r;
    }
    return ergebnis;
}

// --- look-up and messages -----------------------------------------------------------------

QString TDM_Sprache::_Suche_Text(const QString& Objekt, const QString& Text, const QString& Vorgabe,
                                 int& MasterNummer)
{
    // The number tells the caller whether the text is known at all. A known text without
    // translation also returns Vorgabe, but with its number set, while -1 means it was not found.
    MasterNummer = -1;
    QString ergebnis = Vorgabe;
    const auto it = m_textIndex.constFind(textSchluessel(objektName(Objekt), _Master_Schluessel(Text)));
    if (it == m_textIndex.constEnd())
        return ergebnis;
    TqvMemTable* t = kbmMemTbl_WB_Texte;
    // A bookmark that no longer leads to a record counts as not found. A valid one moves the
    // table's cursor to the text.
    if (!t->bookmarkValid(it.value()))
        return ergebnis;
    t->gotoBookmark(it.value());
    // The key is shortened and has its line breaks replaced, so a hit may belong to a different
    // text. Two messages that differ only after character 100 share a key, and this comparison
    // keeps one from getting the other's translation.
    if (t->fieldByName(QStringLiteral("MASTER_LANG_TEXT")).asString().trimmed().toUpper()
        != Text.trimmed().toUpper())
        return ergebnis;
    MasterNummer = t->fieldByName(QStringLiteral("NUMMER")).asInteger();
    const QString text1 = t->fieldByName(QStringLiteral("LANG_TEXT_1")).asString();
    const QString text2 = t->fieldByName(QStringLiteral("LANG_TEXT_2")).asString();
    // The first language is preferred and the second is the fallback. With LANG_TEXT_1 blank and
    // LANG_TEXT_2 "File missing" the answer is "File missing"; with both blank it is Vorgabe.
    if (!text1.trimmed().isEmpty())
        ergebnis = text1;
    else if (!text2.trimmed().isEmpty())
        ergebnis = text2;
    return ergebnis;
}

QStringList TDM_Sprache::_Argumente(const QString& Argumente)
{
    // Splits a list at commas, blanks and control characters. Quotes protect separators, and a
    // doubled quote inside them stands for one. The input "a, b",c "d""e" gives the three entries
    // a, b and c and d"e, where the first is the whole text a, b with its comma.
    QStringList eintraege;
    const QString& s = Argumente;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto trenner = [](QChar c) { return c.unicode() <= ' '; };
    while (i < n && trenner(s.at(i)))
        ++i;
    while (i < n) {
        QString eintrag;
        if (s.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (s.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && s.at(i + 1) == QLatin1Char('"')) {
                        eintrag += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                eintrag += s.at(i++);
            }
            // anything after the closing quote up to the next separator
            while (i < n && s.at(i) != QLatin1Char(',') && !trenner(s.at(i)))
                ++i;
        } else {
            while (i < n && s.at(i) != QLatin1Char(',') && !trenner(s.at(i)))
                eintrag += s.at(i++);
        }
        eintraege << eintrag;
        while (i < n && trenner(s.at(i)))
            ++i;
        // At most one comma is consumed per entry, so two in a row produce an empty entry between
        // them.
        if (i < n && s.at(i) == QLatin1Char(',')) {
            ++i;
            while (i < n && trenner(s.at(i)))
                ++i;
            if (i == n)
                eintraege << QString();
        }
    }
    // Blank entries are dropped, which shifts the numbers of those after them: A,,B leaves two
    // values, and %P2 then stands for B.
    QStringList ohneLeere;
    for (const QString& e : eintraege) {
        if (!e.trimmed().isEmpty())
            ohneLeere << e;
    }
    return ohneLeere;
}

QString TDM_Sprache::_Platzhalter_Fuellen(const QString& Text, const QStringList& Werte)
{
    // Without values the text is returned as it is, placeholders included.
    if (Werte.isEmpty())
        return Text;
    QString ergebnis;
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = Text.at(i);
        if (c == QLatin1Char('%') && i + 1 < n
            && (Text.at(i + 1) == QLatin1Char('P') || Text.at(i + 1) == QLatin1Char('p'))) {
            // Only ASCII digits count as part of the number, since isDigit alone would accept the
            // digits of other scripts too.
            qsizetype ende = i + 2;
            while (ende < n && Text.at(ende).isDigit() && Text.at(ende).unicode() < 128)
                ++ende;
            const QString ziffern = Text.mid(i + 2, ende - i - 2);
            // the longest number that names an entry (as replacing from the
            // highest number down does)
            bool ersetzt = false;
            // With three values, %P12 fails as 12 and is tried again as 1: the first value is
            // inserted and the 2 follows as plain text.
            for (qsizetype laenge = ziffern.size(); laenge > 0; --laenge) {
                const QString zahl = ziffern.left(laenge);
                // A number with a leading zero names no entry, so %P01 stays in the text
                // unchanged.
                if (zahl.startsWith(QLatin1Char('0')))
                    continue;
                // A number too large for int converts to 0 and fails the range check, after which
                // the shorter beginnings are tried.
                const int nr = zahl.toInt();
                if (nr >= 1 && nr <= Werte.size()) {
                    ergebnis += Werte.at(nr - 1);
                    i += 2 + laenge;
                    ersetzt = true;
                    break;
                }
            }
            if (ersetzt)
                continue;
        }
        // Inserted values go straight to the result and are not scanned again, so a value that
        // itself contains %P1 appears literally.
        ergebnis += c;
        ++i;
    }
    return ergebnis;
}

QString TDM_Sprache::_GetMeldungInFremdsprache(const QString& Objekt, const QString& Text, const QString& Argumente)
{
    const QString name = objektName(Objekt);
    QString text = Text;
    // The placeholders are filled last, after the look-up. The dictionary therefore sees the text
    // with %P1 in it, and one entry serves the message whatever its values are.
    const QStringList werte = _Argumente(Argumente);
    if (m_fremdspracheAktiv) {
        int nummer = -1;
        // Text is its own default, so a message without a translation appears in its original
        // wording.
        text = _Suche_Text(name, Text, Text, nummer);
        if (nummer == -1) {
            // a message must be shown even when the database cannot take
            // its text (a message about a lost connection, for one)
            try {
                // The same word is given as class, property and type. It has to be in the list of
                // translatable properties and must not be excluded, or _Registriere_Text returns
                // -1 without writing. The new text goes to the database only; the tables in memory
                // learn of it at a later load.
                _Registriere_Text(name, QStringLiteral("TXT_MSGDLGTEXT"), QStringLiteral("TXT_MSGDLGTEXT"),
                                  QStringLiteral("TXT_MSGDLGTEXT"), Text);
            } catch (const std::exception&) {
            }
        }
    }
    return _Platzhalter_Fuellen(text, werte);
}

QString TDM_Sprache::_GetMeldungInFremdsprache_Formular(const QObject* Form, const QString& Text,
                                                       const QString& Argumente)
{
    // Without a form the empty name is turned into "$SYSTEM" by objektName further down.
    return _GetMeldungInFremdsprache(Form ? klassenName(Form) : QString(), Text, Argumente);
}

QString TDM_Sprache::_GetTextInFremdsprache(const QString& Objekt, const QString& Text, const QString& Argumente)
{
    return _GetMeldungInFremdsprache(Objekt, Text, Argumente);
}

void TDM_Sprache::_TranslateLanguage(QObject* Sender, const QString& Text, const QString& Argumente,
                                     QString& NeuerText)
{
    NeuerText = _GetMeldungInFremdsprache(kSystem, Text, Argumente);
}

// --- foreign texts ---------------------------------------------------------------------------

int TDM_Sprache::_Speichere_Fremdtext(const QString& SprachKz, const QString& MasterSchluessel, const QString& Text)
{
    // Writes one translation to the database and returns the number the procedure reports, or -1
    // for a blank language or key. The key is only trimmed and upper-cased here, so the caller has
    // to pass one already in the form _Master_Schluessel makes. The texts in memory are not
    // touched; they show the change after _WoerterBuch_Neu_Laden.
    const QString kz = SprachKz.trimmed().toUpper();
    const QString schluessel = MasterSchluessel.trimmed().toUpper();
    if (kz.isEmpty() || schluessel.isEmpty())
        return -1;
    int nummer = -1;
    try {
        taStarten();
        mv::db::StoredProcedure* p = IBSP_Sprache_Fremd_IU;
        p->paramByName(QStringLiteral("SPRACHE_KZ")).setAsString(kz);
        p->paramByName(QStringLiteral("MASTER_TEXT_INDEX")).setAsString(schluessel);
        p->paramByName(QStringLiteral("LANG_TEXT")).setAsMemo(Text);
        p->execProc();
        const mv::db::Param& ausgabe = p->paramByName(QStringLiteral("O_INUMMER"));
        // A null output would otherwise be read as a plain number; -1 lets the caller see that
        // none was reported.
        nummer = ausgabe.isNull() ? -1 : ausgabe.asInteger();
    } catch (...) {
        taBeenden();
        throw;
    }
    taBeenden();
    return nummer;
}

int TDM_Sprache::_Registriere_Text(const QString& Objekt, const QString& Klasse, const QString& Eigenschaft,
                                   const QString& Typ, const QString& Wert)
{
    const QString name = objektName(Objekt);
    // Blank texts and single characters are not worth an entry. The test uses the trimmed length,
    // so " A " is refused as well.
    if (Wert.trimmed().size() < 2)
        return -1;
    const QString eigenschaft = Eigenschaft.trimmed().toUpper();
    // This relies on the lists loaded by _Lade_Komponenten_Listen. While they are empty, no
    // property is recognised and nothing is registered.
    if (eigenschaft.isEmpty() || !istEigenschaft(eigenschaft) || istAusgeschlossen(Klasse, eigenschaft))
        return -1;
    int nummer = -1;
    try {
        taStarten();
        mv::db::StoredProcedure* p = IBSP_Sprache_Master_IU;
        // Key and full text are stored side by side: the shortened key finds the entry, and
        // _Suche_Text checks the full text against it.
        p->paramByName(QStringLiteral("I_CMASTER_TEXT")).setAsString(_Master_Schluessel(Wert));
        p->paramByName(QStringLiteral("I_CMASTER_LANG_TEXT")).setAsMemo(Wert);
        p->paramByName(QStringLiteral("I_COBJEKT_NAME")).setAsString(name);
        p->execProc();
        const mv::db::Param& ausgabe = p->paramByName(QStringLiteral("O_INUMMER"));
        nummer = ausgabe.isNull() ? -1 : ausgabe.asInteger();
    } catch (...) {
        taBeenden();
        throw;
    }
    taBeenden();
    return nummer;
}
