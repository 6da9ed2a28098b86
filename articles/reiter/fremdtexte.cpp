#include "articles/reiter/fremdtexte.h"

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

TArtikelFremdtexte::TArtikelFremdtexte(QObject* owner) : QObject(owner)
{
    ta_Lokal = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Lokal"));
    ibArtikel_Bezeichnung = new mv::db::Query(this);
    ibArtikel_Bezeichnung->setObjectName(QStringLiteral("ibArtikel_Bezeichnung"));
    ibArtikel_Bezeichnung->setDatabase(ta_Lokal->defaultDatabase());
    ibArtikel_Bezeichnung->setTransaction(ta_Lokal);
    ibArtikel_Bezeichnung->setSql(QStringLiteral(
        "select A.* from ARTIKEL_BEZEICHNUNG A where (A.ARTIKELNR = :cArtikelNr) and (A.SPRACHE = :cSprache)"));
    ibArtikel_Bezeichnung->setInsertSql(
        QStringLiteral("insert into ARTIKEL_BEZEICHNUNG (NUMMER, ARTIKELNR, SPRACHE, BEZEICHNUNG, BESCHREIBUNG) values "
                       "(:NUMMER, :ARTIKELNR, :SPRACHE, :BEZEICHNUNG, :BESCHREIBUNG)"));
    ibArtikel_Bezeichnung->setModifySql(
        QStringLiteral("update ARTIKEL_BEZEICHNUNG set NUMMER = :NUMMER, ARTIKELNR = :ARTIKELNR, SPRACHE = :SPRACHE, "
                       "BEZEICHNUNG = :BEZEICHNUNG, BESCHREIBUNG = :BESCHREIBUNG where NUMMER = :OLD_NUMMER"));
    ibArtikel_Bezeichnung->setDeleteSql(QStringLiteral("delete from ARTIKEL_BEZEICHNUNG where NUMMER = :OLD_NUMMER"));
    ibArtikel_Bezeichnung->setRefreshSql(
        QStringLiteral("select A.* from ARTIKEL_BEZEICHNUNG A where A.NUMMER = :NUMMER"));
    ibArtikel_Bezeichnung->onNewRecord = [this](mv::db::DataSet& d) {
        auto p = datenzugriff::prozedur(ta_Lokal, QStringLiteral("ARTIKEL_BEZEICHNUNG_NN"));
        ta_Lokal->ensureActive();
        p->execProc();
        d.fieldByName(QStringLiteral("NUMMER")).setAsInteger(p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
        d.fieldByName(QStringLiteral("ARTIKELNR")).setAsString(m_artikelNr);
        d.fieldByName(QStringLiteral("SPRACHE")).setAsString(QString::number(m_sprache));
    };
}

TArtikelFremdtexte::~TArtikelFremdtexte()
{
    try {
        _Bezeichnung_Speichern();
        ibArtikel_Bezeichnung->close();
        if (ta_Lokal->active())
            ta_Lokal->commit();
    } catch (...) {
    }
}

void TArtikelFremdtexte::_Bezeichnung_Laden(const QString& ArtikelNr, int Sprache)
{
    _Bezeichnung_Speichern();
    ibArtikel_Bezeichnung->close();
    m_artikelNr = ArtikelNr;
    m_sprache = Sprache;
    if (ArtikelNr.isEmpty())
        return;
    ta_Lokal->ensureActive();
    ibArtikel_Bezeichnung->paramByName(QStringLiteral("cArtikelNr")).setValue(ArtikelNr);
    ibArtikel_Bezeichnung->paramByName(QStringLiteral("cSprache")).setValue(QString::number(Sprache));
    ibArtikel_Bezeichnung->open();
}

bool TArtikelFremdtexte::_Bezeichnung_Speichern()
{
    if (!ibArtikel_Bezeichnung->isEditing())
        return true;
    try {
        ibArtikel_Bezeichnung->post();
        ta_Lokal->commit();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung_Dataset(ibArtikel_Bezeichnung, QStringLiteral("TFArtikel_Beschreibung._Bezeichnung_Speichern()"),
                                            QStringLiteral("Fehler beim Speichern der Fremdsprachentexte."),
                                            datenzugriff::fehlerText(e), &e);
        return false;
    }
    _Bezeichnung_Laden(m_artikelNr, m_sprache);
    return true;
}

void TArtikelFremdtexte::_Schliessen()
{
    _Bezeichnung_Laden(QString(), m_sprache);
}
