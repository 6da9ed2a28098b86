#pragma once
// What the batch list and the batch search share in their statements: the
// text and part-kind filters as bound values, the deleted filter with the
// order, and the list's query kept open on a fresh read.
#include <QString>
#include <QVariantMap>
#include <memory>

namespace mv::db {
class Query;
class Transaction;
}

// "  and (chn.<Spalte> like :<Param>)" for a text with wildcards (the
// program's jokers turned into SQL ones), else "... = :<Param>"; nothing for
// an empty text
void _Chargen_Text_Filter(QString& Sql, QVariantMap& Werte, const char* Spalte, const char* Param, const QString& Text);
// "  and (chn.TEILEART = :cTeileArt)" for "A" or "M", else nothing
void _Chargen_Teileart_Filter(QString& Sql, QVariantMap& Werte, const QString& TeileArt);
// deleted batches only with `Geloeschte`; the highest batch number first
void _Chargen_Filter_Abschliessen(QString& Sql, bool Geloeschte);
// The statement's query on a fresh read of `t` (committed and started
// again), opened; the previous query is closed first. The query stays open
// for the list's export.
mv::db::Query* _Chargen_Abfrage_Oeffnen(mv::db::Transaction* t, std::unique_ptr<mv::db::Query>& Abfrage, const QString& Sql,
                                        const QVariantMap& Werte);
