#include "invoicing/fibufenster/rechfilter.h"

#include "partners/daten/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/win/inifile.h"

namespace rechfilter {

namespace {

const QString kFilter = QStringLiteral("FILTER");

struct Schluessel {
    const char* name;
    QString Werte::*feld;
};

const Schluessel kSchluessel[] = {
    {"FLT_DATUM_VON", &Werte::DatumVon},          {"FLT_DATUM_BIS", &Werte::DatumBis},
    {"FLT_KUNDE", &Werte::Kunde},                 {"FLT_ART", &Werte::Art},
    {"FLT_BETRAG_OPERATOR", &Werte::BetragOperator}, {"FLT_BETRAG_BETRAG", &Werte::BetragBetrag},
    {"FLT_FIBU_EXPORTIERT", &Werte::FibuExportiert}, {"FLT_FIBU_EXPORT_NR", &Werte::FibuExportNr},
};

// the filter of that name the user may see (own before public)
Gespeichert finden(mv::db::Transaction* t, int persId, const QString& name)
{
    for (const Gespeichert& g : liste(t, persId))
        if (g.Filtername == name)
            return g;
    return {};
}

bool darfAendern(const Gespeichert& g, int persId)
{
    if (g.PersId != 0 || persId == 0)
        return true;
    mv::vcl::messageDlg(QStringLiteral("Öffentliche Filter können nicht geändert werden."), mv::vcl::MsgType::Information,
                        mv::vcl::mbOK);
    return false;
}

} // namespace

QString alsIni(const Werte& w)
{
    mv::win::MemIniFile ini;
    for (const Schluessel& s : kSchluessel)
        ini.writeString(kFilter, QString::fromLatin1(s.name), w.*(s.feld));
    return ini.text();
}

Werte ausIni(const QString& text)
{
    mv::win::MemIniFile ini;
    ini.setText(text);
    Werte w;
    for (const Schluessel& s : kSchluessel)
        w.*(s.feld) = ini.readString(kFilter, QString::fromLatin1(s.name), w.*(s.feld));
    // the amount relation is one of a fixed list
    if (!QStringList{QString(), QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")}.contains(w.BetragOperator))
        w.BetragOperator.clear();
    return w;
}

QList<Gespeichert> liste(mv::db::Transaction* t, int persId)
{
    auto q = stammdaten::abfrage(t,
                                 QStringLiteral("select uf.* from USERFILTER uf where ((uf.PERSID = :P) or (uf.PERSID = 0)) "
                                                "and (uf.FILTERBOXNAME = :BOX) order by uf.PERSID desc, uf.FILTERNAME"),
                                 {{QStringLiteral("P"), persId}, {QStringLiteral("BOX"), Filterbox}});
    t->ensureActive();
    q->open();
    QList<Gespeichert> l;
    for (; !q->eof(); q->next())
        l.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(), q->fieldByName(QStringLiteral("PERSID")).asInteger(),
                  q->fieldByName(QStringLiteral("FILTERNAME")).asString(),
                  q->fieldByName(QStringLiteral("BESCHREIBUNG")).asString(),
                  q->fieldByName(QStringLiteral("FILTERDATEN")).asString(),
                  q->fieldByName(QStringLiteral("FILTERTYP")).asString()});
    q->close();
    return l;
}

bool speichern(mv::db::Transaction* t, int persId, const QString& name, const QString& beschreibung, const Werte& w)
{
    const QString n = name.trimmed().left(200);
    if (n.isEmpty())
        return false;
    const Gespeichert g = finden(t, persId, n);
    if (g.Nummer != 0) {
        if (!darfAendern(g, persId))
            return false;
        stammdaten::ausfuehren(t,
                               QStringLiteral("update USERFILTER set FILTERDATEN = :D, BESCHREIBUNG = :B, "
                                              "ERSTELLT_AM = current_timestamp where NUMMER = :NR"),
                               {{QStringLiteral("D"), alsIni(w)},
                                {QStringLiteral("B"), beschreibung},
                                {QStringLiteral("NR"), g.Nummer}});
        return true;
    }
    auto p = stammdaten::prozedur(t, QStringLiteral("USERFILTER_NEXTNUMMER"));
    p->execProc();
    stammdaten::ausfuehren(t,
                           QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, BESCHREIBUNG, FILTERDATEN, "
                                          "ERSTELLT_AM, FILTERBOXNAME, FILTERTYP) values (:NR, :P, :N, :B, :D, "
                                          "current_timestamp, :BOX, '')"),
                           {{QStringLiteral("NR"), p->paramByName(QStringLiteral("NEXT_ID")).asInteger()},
                            {QStringLiteral("P"), persId},
                            {QStringLiteral("N"), n},
                            {QStringLiteral("B"), beschreibung},
                            {QStringLiteral("D"), alsIni(w)},
                            {QStringLiteral("BOX"), Filterbox}});
    return true;
}

bool loeschen(mv::db::Transaction* t, int persId, const QString& name)
{
    const Gespeichert g = finden(t, persId, name.trimmed());
    if (g.Nummer == 0 || !darfAendern(g, persId))
        return false;
    stammdaten::ausfuehren(t, QStringLiteral("delete from USERFILTER where NUMMER = :NR"), {{QStringLiteral("NR"), g.Nummer}});
    return true;
}

} // namespace rechfilter
