#pragma once
// The document windows a business form embeds, as the form sees them: the
// side pager at its right edge (Tqv_ExtendedSideBar) and the document
// filing in a panel of its own (TFDokumentenArchiv). Both belong to the
// document area, which the forms cannot include; the form makes them
// through the register by their class names and hands them its record
// through these classes, which the windows implement.
#include <QObject>
#include <QString>
#include <QStringList>

class ISeitenleiste {
public:
    virtual ~ISeitenleiste() = default;
    // the filing tab follows the record (its key values joined by ";")
    virtual void _DokuAblage_Aktualisieren(const QString& Werte, int Modus) = 0;
    // the archive tab follows the record's archive group and case;
    // IndexSpalte 1 shows the change-index column
    virtual void _DMS_Aktualisieren(int GruppenNr, int VorgangNr, int IndexSpalte, const QString& Aenderungsindex,
                                    const QString& ArtikelNr, const QString& GruppenText) = 0;
};

class IDokumentenablage {
public:
    virtual ~IDokumentenablage() = default;
    // the record's key values (the first is its key): the folders and
    // documents of that record anew
    virtual void _Satz_Zeigen(const QStringList& Werte) = 0;
};

// the side pager or the filing an object is; nullptr for any other
inline ISeitenleiste* _Als_Seitenleiste(QObject* o)
{
    return dynamic_cast<ISeitenleiste*>(o);
}

inline IDokumentenablage* _Als_Dokumentenablage(QObject* o)
{
    return dynamic_cast<IDokumentenablage*>(o);
}
