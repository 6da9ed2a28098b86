#include "purchasing/statistik/statistiktabelle.h"

#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QSaveFile>
#include <QTableWidget>
#include <QTextStream>
#include <cmath>

namespace statistiktabelle {

namespace {

QString zahlText(const QVariant& v)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        return de.toString(d, 'f', std::floor(d) == d ? 0 : 2);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return v.toString();
    default:
        return v.toString().trimmed();
    }
}

bool istZahl(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

QString csvFeld(QString s)
{
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

QTableWidget* neu(QWidget* eltern, const char* name)
{
    auto* t = new QTableWidget(eltern);
    t->setObjectName(QLatin1String(name));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setVisible(false);
    return t;
}

void fuellen(QTableWidget* Tabelle, const QStringList& Spalten, const QList<QVariantList>& Zeilen)
{
    Tabelle->clear();
    Tabelle->setColumnCount(int(Spalten.size()));
    Tabelle->setHorizontalHeaderLabels(Spalten);
    Tabelle->setRowCount(int(Zeilen.size()));
    for (int r = 0; r < Zeilen.size(); ++r)
        for (int c = 0; c < Zeilen[r].size() && c < Spalten.size(); ++c) {
            const QVariant& v = Zeilen[r][c];
            auto* i = new QTableWidgetItem(v.isNull() ? QString() : zahlText(v));
            if (istZahl(v))
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Tabelle->setItem(r, c, i);
        }
}

bool alsCsv(const QTableWidget* Tabelle, const QStringList& Titel, const QString& Datei, QString& Fehler)
{
    QSaveFile f(Datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        Fehler = f.errorString();
        return false;
    }
    QTextStream out(&f);
    for (const QString& t : Titel)
        out << csvFeld(t) << '\n';
    QStringList kopf;
    for (int c = 0; c < Tabelle->columnCount(); ++c)
        if (!Tabelle->isColumnHidden(c))
            kopf << csvFeld(Tabelle->horizontalHeaderItem(c) ? Tabelle->horizontalHeaderItem(c)->text() : QString());
    out << kopf.join(QLatin1Char(';')) << '\n';
    for (int r = 0; r < Tabelle->rowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < Tabelle->columnCount(); ++c)
            if (!Tabelle->isColumnHidden(c))
                z << csvFeld(Tabelle->item(r, c) ? Tabelle->item(r, c)->text() : QString());
        out << z.join(QLatin1Char(';')) << '\n';
    }
    out.flush();
    if (!f.commit()) {
        Fehler = f.errorString();
        return false;
    }
    return true;
}

} // namespace statistiktabelle
