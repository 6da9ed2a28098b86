#pragma once
// The base of the appearance records and the font value they hold.
#include <QFont>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPixmap>
#include <QVariant>

#include "components/util/colors.h"

namespace mv::comp {

// named colours of the class library beyond those of colors.h
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor clInfoBk = clSystemColor | 24;

// A font as a design keeps it: face, size in points, colour, styles.
struct TDesignFont {
    Q_GADGET
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Size MEMBER Size)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int Style MEMBER Style)
public:
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8;
    TColor Color = clWindowText;
    int Style = 0;  // TFontStyles

    static TDesignFont Make(const QString& name, int size, TColor color, int style = 0)
    {
        TDesignFont f;
        f.Name = name;
        f.Size = size;
        f.Color = color;
        f.Style = style;
        return f;
    }
    QFont ToQFont() const;
    // "Name|Size|Color|Style"
    QString ToText() const;
    static bool FromText(const QString& text, TDesignFont& font);
    bool operator==(const TDesignFont& o) const
    {
        return Name == o.Name && Size == o.Size && Color == o.Color && Style == o.Style;
    }
    bool operator!=(const TDesignFont& o) const { return !(*this == o); }
};

// An appearance record: its values are the record's own properties in the
// stored order; sub-records are properties holding records.
class TDesignRecord : public QObject {
    Q_OBJECT
public:
    explicit TDesignRecord(QObject* owner) : QObject(owner) {}
    // the enclosing record (or the design manager for TDesign)
    QObject* GetOwner() const { return parent(); }

    // the record's own values (colours, flags, fonts, pictures, enums), in order
    QList<QMetaProperty> ValueProperties() const;
    // the sub-records with their property names, in order
    QList<QPair<QString, TDesignRecord*>> SubRecords() const;
    // sets the colours, flags, enums and fonts at once, in the stored order
    // (pictures are left alone)
    void SetAll(const QVariantList& values);
    // copies every value of a record of the same class (sub-records too)
    void AssignFrom(const TDesignRecord& source);
};

} // namespace mv::comp

Q_DECLARE_METATYPE(mv::comp::TDesignFont)
