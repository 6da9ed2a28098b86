#include "articles/reiter/fremdtexte.h"

#include "articles/daten/listenschreiben.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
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
    _Fremdtexte_Schreiben_Einrichten(ibArtikel_Bezeichnung);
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
        // the page closes the row before it goes (and tells what could not
        // be written); a row still open here is closed the same way
        _Ergebnis_Zeigen(_Schliessen(), QStringLiteral("TFArtikel_Beschreibung._Bezeichnung_Speichern()"));
        transaktionFestschreiben(ta_Lokal);
    } catch (...) {
        // the page goes either way; a destructor must not throw
    }
}

TErgebnis<> TArtikelFremdtexte::_Bezeichnung_Laden(const QString& ArtikelNr, int Sprache)
{
    // a row that cannot be written stays in edit: its text is not dropped
    if (const TErgebnis<> r = _Bezeichnung_Speichern(); !r)
        return r;
    ibArtikel_Bezeichnung->close();
    m_artikelNr = ArtikelNr;
    m_sprache = Sprache;
    if (ArtikelNr.isEmpty())
        return {};
    ta_Lokal->ensureActive();
    ibArtikel_Bezeichnung->paramByName(QStringLiteral("cArtikelNr")).setValue(ArtikelNr);
    ibArtikel_Bezeichnung->paramByName(QStringLiteral("cSprache")).setValue(QString::number(Sprache));
    ibArtikel_Bezeichnung->open();
    return {};
}

TErgebnis<> TArtikelFremdtexte::_Bezeichnung_Speichern()
{
    if (!ibArtikel_Bezeichnung->isEditing())
        return {};
    const TErgebnis<> r =
        _Listenzeile_Speichern(ibArtikel_Bezeichnung, QStringLiteral("Fehler beim Speichern der Fremdsprachentexte."));
    if (!r)
        return r;
    return _Bezeichnung_Laden(m_artikelNr, m_sprache);
}

TErgebnis<> TArtikelFremdtexte::_Schliessen()
{
    const TErgebnis<> gespeichert = _Bezeichnung_Speichern();
    // what cannot be written any more goes with the page or article; the
    // answer tells it
    if (!gespeichert)
        ibArtikel_Bezeichnung->cancel();
    ibArtikel_Bezeichnung->close();
    m_artikelNr.clear();
    return gespeichert;
}
