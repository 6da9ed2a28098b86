#pragma once
// IEingebetteteSeite: a form that another area's window embeds as one of
// its pages (the automatic notes, the quality reports of a customer or a
// supplier). The embedding window made it through the form register and
// knows it only by this: it hands the page the key of the record it shows
// whenever that changes. A page's class derives from it beside its form
// base.
#include <QString>

class IEingebetteteSeite {
public:
    virtual ~IEingebetteteSeite() = default;
    // the page shows what belongs to the key (empty: nothing)
    virtual void _Laden(const QString& Schluessel) = 0;
};
