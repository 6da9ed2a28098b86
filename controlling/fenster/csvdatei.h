#pragma once
// The CSV files the controlling windows write themselves: ";" between the
// fields, texts in double quotes (inner quotes doubled), a header line,
// lines ended by CR LF, UTF-8.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// a value as the file holds it: numbers with a decimal comma, texts quoted
QString _CSV_Feld(const QVariant& Wert);
// false when the file cannot be written
bool _CSV_Schreiben(const QString& Datei, const QStringList& Kopf, const QList<QVariantList>& Zeilen);
