#pragma once
// The record object that forms hang on tree nodes and put into lists and
// combo-box entries (disposition trees, bills of materials, group trees,
// scheduling). A plain value holder; whoever creates it owns it (the list or
// tree that holds it frees it).
#include <QDateTime>
#include <QString>

struct TRecordObj {
    TRecordObj();

    // key text (article number, group name ...)
    QString Text;
    // first number (a bill-of-materials position ...)
    int Nummer = 0;
    // quantity
    double Menge = 0;
    // second number (a record number ...)
    int Nummer2 = 0;
    // the tree node the object belongs to (the tree's own node type; not
    // owned)
    void* Knoten = nullptr;
    // third number (a production number ...)
    int Nummer3 = 0;
    // a date; today (no time) when created
    QDateTime Datum;
    // second text
    QString Text2;
};
