/*
 * Turns fonts into text and back, and walks the values of an appearance record through Qt's
 * property system. ValueProperties and SubRecords split a record's properties into plain values
 * and nested records, both in declaration order. SetAll and AssignFrom build on these lists, so a
 * derived class needs no code of its own to be filled or copied. The order of the Q_PROPERTY lines
 * is therefore part of the data format.
 */
#include "components/design/designrecord.h"

namespace mv::comp {

// Color is not carried over, because a QFont has none; a caller that needs it must read it
// separately.
QFont TDesignFont::ToQFont() const
{
    QFont f(Name);
    // QFont accepts only point sizes above zero. With 0 or less the default size stays.
    if (Size > 0)
        f.setPointSize(Size);
    ApplyFontStyles(f, TFontStyles(Style));
    return f;
}

QString TDesignFont::ToText() const
{
    return Name + QLatin1Char('|') + QString::number(Size) + QLatin1Char('|') + QString::number(Color)
           + QLatin1Char('|') + QString::number(Style);
}

// Strict counterpart of ToText: exactly four parts, the last three of them decimal integers. A
// name must not contain '|', since "A|B|8|0|0" splits into five parts and is refused.
bool TDesignFont::FromText(const QString& text, TDesignFont& font)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 4)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    // Parsed into a local value first, so the caller's font stays untouched when a number is bad.
    TDesignFont f;
    f.Name = parts[0];
    f.Size = parts[1].toInt(&ok1);
    f.Color = parts[2].toInt(&ok2);
    f.Style = parts[3].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return false;
    font = f;
    return true;
}

namespace {
// Both tests are needed. For an enum registered with Q_ENUM, Qt reports the enclosing class as
// meta object, so LineStyle of TdwwGrid would pass the first test; the pointer flag rules it out.
bool isRecordProperty(const QMetaProperty& p)
{
    const QMetaObject* mo = p.metaType().metaObject();
    return mo && mo->inherits(&TDesignRecord::staticMetaObject)
           && (p.metaType().flags() & QMetaType::PointerToQObject);
}
} // namespace

QList<QMetaProperty> TDesignRecord::ValueProperties() const
{
    QList<QMetaProperty> list;
    const QMetaObject* mo = metaObject();
    // metaObject() is virtual and gives the concrete class. Starting at the base's count skips the
    // inherited objectName: TdForm has three properties, and indexes 1 and 2 are listed.
    for (int i = TDesignRecord::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (!isRecordProperty(p))
            list.append(p);
    }
    return list;
}

QList<QPair<QString, TDesignRecord*>> TDesignRecord::SubRecords() const
{
    QList<QPair<QString, TDesignRecord*>> list;
    const QMetaObject* mo = metaObject();
    for (int i = TDesignRecord::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (isRecordProperty(p))
            list.append({QString::fromLatin1(p.name()), qobject_cast<TDesignRecord*>(p.read(this).value<QObject*>())});
    }
    return list;
}

// Fills this record only; sub-records need their own call. Surplus values are ignored, and with
// too few the remaining properties keep what they had.
void TDesignRecord::SetAll(const QVariantList& values)
{
    int i = 0;
    for (const QMetaProperty& p : ValueProperties()) {
        // A picture takes no entry from the list, so the value after it must not be preceded by a
        // placeholder.
        if (p.metaType().id() == QMetaType::QPixmap)
            continue;
        if (i >= values.size())
            break;
        p.write(this, values[i++]);
    }
}

// Deep copy into the existing tree: sub-record objects stay in place and only their contents
// change, so pointers to them remain valid. Pictures are copied too, unlike in SetAll.
void TDesignRecord::AssignFrom(const TDesignRecord& source)
{
    // Demands exactly the same class, not just a common base. Otherwise nothing is copied and the
    // caller gets no signal.
    if (source.metaObject() != metaObject())
        return;
    for (const QMetaProperty& p : ValueProperties())
        p.write(this, p.read(&source));
    const auto mine = SubRecords();
    const auto theirs = source.SubRecords();
    for (int i = 0; i < mine.size() && i < theirs.size(); ++i)
        if (mine[i].second && theirs[i].second)
            mine[i].second->AssignFrom(*theirs[i].second);
}

} // namespace mv::comp
