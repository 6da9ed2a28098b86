/*
 * Turns a design into text lines and back by walking Qt properties, so a record needs no storing
 * code of its own. Saving goes depth first through the tree of records and writes one dotted path
 * per value. Loading and ValueByPath walk such a path down again, which works because both
 * directions take their names from SubRecords and the meta-object. A line whose path leads nowhere
 * is passed over.
 */
#include "components/design/qvdesignmanager.h"

#include <QBuffer>
#include <QMetaEnum>

namespace mv::comp {

namespace {

QString valueText(const QMetaProperty& p, const QVariant& v)
{
    // Enum values are stored by key, as in LineStyle=gls3D, so a renumbered enum still reads old
    // lines. writeText has to make the same test first.
    if (p.isEnumType())
        return QString::fromLatin1(p.enumerator().valueToKey(v.toInt()));
    switch (p.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QPixmap: {
        const QPixmap pm = v.value<QPixmap>();
        // A null picture becomes empty text; writeText finds no "png:" in it and writes a null
        // picture back, so both states survive a round trip.
        if (pm.isNull())
            return QString();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        pm.save(&buffer, "PNG");
        return QStringLiteral("png:") + QString::fromLatin1(bytes.toBase64());
    }
    default:
        if (p.metaType() == QMetaType::fromType<TDesignFont>())
            return v.value<TDesignFont>().ToText();
        return v.toString();
    }
}

bool writeText(QObject* o, const QMetaProperty& p, const QString& text)
{
    if (p.isEnumType()) {
        bool ok = false;
        const int value = p.enumerator().keyToValue(text.toLatin1().constData(), &ok);
        return ok && p.write(o, value);
    }
    switch (p.metaType().id()) {
    case QMetaType::Bool:
        // Text other than "True", in whatever case, reads as false and is not reported as a
        // failure.
        return p.write(o, text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    case QMetaType::Int: {
        bool ok = false;
        const int value = text.toInt(&ok);
        return ok && p.write(o, value);
    }
    case QMetaType::QPixmap: {
        QPixmap pm;
        if (text.startsWith(QLatin1String("png:")))
            pm.loadFromData(QByteArray::fromBase64(text.mid(4).toLatin1()), "PNG");
        return p.write(o, pm);
    }
    default:
        if (p.metaType() == QMetaType::fromType<TDesignFont>()) {
            TDesignFont f;
            return TDesignFont::FromText(text, f) && p.write(o, QVariant::fromValue(f));
        }
        return p.write(o, text);
    }
}

void saveRecord(const TDesignRecord& r, const QString& path, QStringList& out)
{
    for (const QMetaProperty& p : r.ValueProperties())
        out.append(path + QLatin1Char('.') + QString::fromLatin1(p.name()) + QLatin1Char('=')
                   + valueText(p, p.read(&r)));
    for (const auto& [name, sub] : r.SubRecords())
        if (sub)
            saveRecord(*sub, path + QLatin1Char('.') + name, out);
}

// the record and property a path names below the design
bool resolve(TDesign* design, const QString& path, QObject*& object, QMetaProperty& prop)
{
    QStringList parts = path.split(QLatin1Char('.'));
    if (parts.size() < 2 || parts.first() != QLatin1String("Design"))
        return false;
    parts.removeFirst();
    TDesignRecord* rec = design;
    // Walks down until one part is left, the property. For Design.dwwGrid.ColorTitle the loop
    // takes dwwGrid, and ColorTitle is looked up below it.
    while (parts.size() > 1) {
        TDesignRecord* next = nullptr;
        for (const auto& [name, sub] : rec->SubRecords())
            if (name == parts.first())
                next = sub;
        if (!next)
            return false;
        rec = next;
        parts.removeFirst();
    }
    const int index = rec->metaObject()->indexOfProperty(parts.first().toLatin1().constData());
    if (index < 0)
        return false;
    // Both results are written on success alone, so a caller must not use them after false.
    object = rec;
    prop = rec->metaObject()->property(index);
    return true;
}

} // namespace

TqvDesignManager::TqvDesignManager(QObject* owner) : QObject(owner), m_design(new TDesign(this)) {}

void TqvDesignManager::SetStyle(TqvStyle s)
{
    // the presets belong to the form designer; at run time the style is only kept
    m_style = s;
}

QStringList TqvDesignManager::SaveToStrings() const
{
    QStringList out;
    out.append(QStringLiteral("About=") + m_about);
    out.append(QStringLiteral("Style=")
               + QString::fromLatin1(QMetaEnum::fromType<TqvStyle>().valueToKey(int(m_style))));
    out.append(QStringLiteral("DesignCategory=") + m_category);
    saveRecord(*m_design, QStringLiteral("Design"), out);
    return out;
}

void TqvDesignManager::LoadFromStrings(const QStringList& lines)
{
    for (const QString& line : lines) {
        // Splits at the first equals sign, since Base64 picture data may end in further ones that
        // belong to the value.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString path = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1);
        if (path == QLatin1String("About")) {
            m_about = value;
        } else if (path == QLatin1String("Style")) {
            bool ok = false;
            const int s = QMetaEnum::fromType<TqvStyle>().keyToValue(value.toLatin1().constData(), &ok);
            if (ok)
                SetStyle(TqvStyle(s));
        } else if (path == QLatin1String("DesignCategory")) {
            m_category = value;
        } else {
            // Values without a line keep what they have, so loading lays the lines over the
            // current design instead of resetting it.
            QObject* o = nullptr;
            QMetaProperty p;
            if (resolve(m_design, path, o, p))
                writeText(o, p, value);
        }
    }
}

QVariant TqvDesignManager::ValueByPath(const QString& path) const
{
    QObject* o = nullptr;
    QMetaProperty p;
    // An unknown path gives an invalid QVariant. Its toInt() is 0, the same as black, so a caller
    // that must tell the two apart has to ask isValid().
    if (!resolve(m_design, path, o, p))
        return QVariant();
    return p.read(o);
}

} // namespace mv::comp
