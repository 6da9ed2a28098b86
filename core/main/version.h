#pragma once
// T_dataVersion: the version record of the program, the third data module
// of the start-up. Its text appears in captions, logs and problem reports;
// its number is the database update level the program expects (compared by
// T_dataGlobal._Get_DB_Aenderindex with the highest update recorded in the
// database).
#include <QObject>
#include <QString>

class T_dataVersion : public QObject {
    Q_OBJECT
public:
    explicit T_dataVersion(QObject* owner = nullptr);

    QString Versionstext = QStringLiteral("Version 3.95.44");
    int Versionsnummer = 0;
};

inline T_dataVersion* _dataVersion = nullptr;
