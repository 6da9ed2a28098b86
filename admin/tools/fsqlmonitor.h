#pragma once
// TFSqlMonitorIBX ("Sql-Monitor für IBX-Componenten"): logs the database
// calls of the program's main connection. Each of the nine boxes switches
// one kind of trace (platform/db/trace.h) on the connection and on the
// window's monitor; every reported call counts a line, and the lines that
// contain the "nur Dataset:" text (all when it is empty) are shown with
// their number. Passwords never appear (the trace leaves them out).
// Closing the window switches every trace of the connection off. An
// administration window: it needs the administrator mode.
#include <QList>
#include <memory>

#include "core/forms/quorform_mv.h"
#include "platform/db/trace.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFSqlMonitorIBX : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFSqlMonitorIBX(QWidget* owner = nullptr);
    ~TFSqlMonitorIBX() override;

    // the running line number (the next opening starts again at 0)
    int Zeilennummer = 0;

    QCheckBox *cbPrepare, *cbExecSql, *cbFetch, *cbServerFehler, *cbVerbindungen, *cbTransaktionen, *cbBlob,
        *cbDienste, *cbSonstiges;
    QLineEdit* edNurDataset;
    QPlainTextEdit* mmSql;
    QPushButton* btnClear;
    QPushButton* btnSchliessen;

    // the kinds the boxes ask for
    mv::db::TraceKinds Gewaehlt() const;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void flagsSetzen();
    void zeile(mv::db::TraceKind art, const QString& text);
    std::unique_ptr<mv::db::TraceMonitor> m_monitor;
    QList<QPair<QCheckBox*, mv::db::TraceKind>> m_boxen;
};
