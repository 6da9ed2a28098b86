#pragma once
// A node of a tree control as the SQL helpers read it: the record id kept as
// text with the node, its level, its successor in tree order and the key
// texts of the selection lists. Tree controls offer their nodes through it.
#include <QString>

class BaumKnoten {
public:
    virtual ~BaumKnoten() = default;

    // the record id kept with the node ("" counts as 0)
    virtual QString stringDaten() const = 0;
    // 0 for a top-level node
    virtual int ebene() const = 0;
    // the next node in tree order: the first child, else the next sibling,
    // else the next sibling of the nearest ancestor; nullptr at the end
    virtual const BaumKnoten* naechster() const = 0;

    // key texts used by _GET_SQLInString_Baum
    virtual QString nummerText() const { return stringDaten(); }
    virtual double nummerWert() const { return 0; }
    virtual QString teileNrText() const { return QString(); }
};
