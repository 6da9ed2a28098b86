#pragma once
// A connection to another program's database through Qt SQL: a SQLite file
// or an ODBC data source. Each object has a connection name of its own, so
// several can be open side by side; the connection goes with the object.
#include <QObject>
#include <QString>

namespace mv::fremd {

class Verbindung : public QObject {
public:
    // `Praefix` names the connection (with a running number)
    Verbindung(const QString& Praefix, QObject* owner);
    ~Verbindung() override;

    bool Connected() const;
    // a SQLite file that must exist (none is ever made); false with Fehler()
    bool SqliteOeffnen(const QString& Datei);
    // an ODBC data source, with a user name when one is given
    bool OdbcOeffnen(const QString& Datenquelle, const QString& Benutzer = QString());
    void Schliessen();
    // the name for QSqlDatabase::database()
    QString Verbindungsname() const { return m_name; }
    QString Fehler() const { return m_fehler; }
    void FehlerSetzen(const QString& Text) { m_fehler = Text; }

private:
    bool oeffnen(const QString& Treiber, const QString& Name, const QString& Benutzer);
    QString m_name;
    QString m_fehler;
};

// A transaction on the connection: begun when made, rolled back when it
// goes without festschreiben(), which throws when the commit fails.
class Transaktion {
public:
    explicit Transaktion(const Verbindung& V);
    ~Transaktion();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;
    void festschreiben();

private:
    QString m_name;
    bool m_offen = false;
};

} // namespace mv::fremd
