/*
 * Turns a header and rows of values into semicolon-separated text, field by field according to
 * each value's type, and writes it to the file in one go.
 */
#include "controlling/fenster/csvdatei.h"

#include <QDate>
#include <QFile>
#include <QLocale>

QString _CSV_Feld(const QVariant& Wert)
{
    switch (Wert.typeId()) {
    case QMetaType::Double:
        // The German locale groups thousands with a point, which is taken out again: 1234.5
        // becomes "1.234,50" and then 1234,50.
        return QLocale(QLocale::German).toString(Wert.toDouble(), 'f', 2).remove(QLatin1Char('.'));
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Wert.toString();
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // The time of day is dropped; an invalid date gives an empty field.
        return Wert.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    default: {
        QString t = Wert.toString();
        t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    }
}

bool _CSV_Schreiben(const QString& Datei, const QStringList& Kopf, const QList<QVariantList>& Zeilen)
{
    QFile f(Datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringList kopf;
    for (const QString& k : Kopf)
        kopf << _CSV_Feld(k);
    QString text = kopf.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (const QVariantList& z : Zeilen) {
        QStringList werte;
        for (const QVariant& v : z)
            werte << _CSV_Feld(v);
        text += werte.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    const QByteArray daten = text.toUtf8();
    // Flushing here lets an error in writing the buffered bytes still reach the return value.
    return f.write(daten) == daten.size() && f.flush();
}
