#pragma once
// TSQLString: the parts of one select statement the controlling views
// assemble from their filter items, joined into the statement's text.
#include <QStringList>

class TSQLString {
public:
    QStringList SelectList, FromList, WhereList, GroupByList, OrderByList;

    // appends the trimmed text unless the list holds it already (compared
    // without regard to case)
    static void AddUnique(QStringList& Liste, const QString& Text);
    // "select …", "from …", "where …"/"and …", "group by …", "order by …",
    // joined with CR LF
    QString BuildStatement() const;
};
