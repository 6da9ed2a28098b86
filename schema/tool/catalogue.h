#pragma once
// What a database holds, read from its system tables: the user-defined
// domains, tables and views with their columns, generators, exceptions,
// indices, constraints, procedures, functions and triggers. Generated names
// (RDB$..., INTEG_..., CHECK_...) are left out where they say nothing about
// the design: columns show their type rather than their generated domain,
// and constraints compare by what they constrain.
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

namespace mv::schema {

class Runner;

struct ColumnInfo {
    QString name;
    // "VARCHAR(20)", "NUMERIC(15,2)", a user domain's name, "COMPUTED BY (...)"
    QString type;
    QString defaultValue;  // the expression after DEFAULT; empty: none
    bool notNull = false;
    bool ownDefault = false;  // the column's own default (not its domain's)
    bool ownNotNull = false;  // the column's own NOT NULL (not its domain's)
};

struct RelationInfo {
    QString name;
    int relationType = 0;  // 0 table, 1 view, 4/5 temporary tables
    QString viewSource;
    std::vector<ColumnInfo> columns;  // in position order
    const ColumnInfo* column(const QString& name) const;
    bool isView() const { return relationType == 1; }
};

struct IndexInfo {
    QString name;
    QString relation;
    bool unique = false;
    bool descending = false;
    QStringList columns;
    QString expression;  // COMPUTED BY source, else empty
    // "UNIQUE DESC (A, B)", "COMPUTED BY (...)": what the index orders by
    QString definition() const;
};

struct ConstraintInfo {
    QString name;
    QString relation;
    QString type;  // PRIMARY KEY, UNIQUE, FOREIGN KEY, CHECK
    QStringList columns;
    QString refRelation;  // a foreign key's table and columns
    QStringList refColumns;
    QString onUpdate, onDelete;  // a foreign key's actions other than RESTRICT
    QString check;  // "CHECK (...)" as written
    QString indexName;  // the index of a key when the design names it apart
    bool descending = false;

    bool generatedName() const { return name.startsWith(QLatin1String("INTEG_")); }
    // what the constraint constrains: "PRIMARY KEY (N)", "FOREIGN KEY (X)
    // REFERENCES T (N) ON DELETE CASCADE", "CHECK (...)"; with quoted names
    // for use in SQL
    QString definition(bool quoted = false) const;
    // the SQL clause "[CONSTRAINT name] definition [USING INDEX ...]"
    QString clause() const;
};

struct RoutineInfo {
    QString name;
    QString source;
    QString signature;  // parameters, outputs and kind
};

struct TriggerInfo {
    QString name;
    QString definition;  // relation, kind, position and activity
    QString source;
};

struct Catalogue {
    QString charset;  // the database's default character set
    std::map<QString, QString> domains;  // name -> definition
    std::map<QString, RelationInfo> relations;
    std::set<QString> generators;
    std::map<QString, QString> exceptions;  // name -> message
    std::map<QString, IndexInfo> indices;  // without those of constraints
    std::vector<ConstraintInfo> constraints;
    std::map<QString, RoutineInfo> procedures;
    std::map<QString, RoutineInfo> functions;
    std::map<QString, TriggerInfo> triggers;

    const RelationInfo* relation(const QString& name) const;
    // the constraint of this name, else one of the same relation, kind and
    // definition (generated names differ between databases)
    const ConstraintInfo* match(const ConstraintInfo& c) const;
    // the columns of the relation's primary key, else empty
    QStringList primaryKey(const QString& relation) const;
    // the column lists of the relation's unique constraints and indices
    std::vector<QStringList> uniqueKeys(const QString& relation) const;
};

// Reads the catalogue through the runner's open transaction (it sees the
// transaction's own changes).
Catalogue readCatalogue(Runner& r);

} // namespace mv::schema
