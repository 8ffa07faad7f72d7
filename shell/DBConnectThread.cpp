#include "DBConnectThread.h"

#include "DBException.h"
#include "KybApp.h"

CDBConnectThread::CDBConnectThread(CKybApp& app, QObject* parent) : QThread(parent), m_app(app)
{
    m_app.m_eventConnectionsSettled.ResetEvent();
}

CDBConnectThread::~CDBConnectThread()
{
    wait();
}

void CDBConnectThread::run()
{
    ConnectDatabases();
    m_app.m_eventConnectionsSettled.SetEvent();
}

void CDBConnectThread::ConnectDatabases()
{
    try {
        if (m_app.GetDataSourceName().isEmpty())
            throw CDBException(QStringLiteral("No data source has been named."));
        m_app.OpenDatabase(false);
        m_app.m_eventConnectFinished.SetEvent();
        emit connectFinished();
        m_app.OpenDatabase(true);
    } catch (const CDBException& e) {
        // The text comes from the driver manager and the driver; the connect string with
        // the password is never part of it.
        emit connectError(e.m_strError);
    }
    m_app.m_eventConnectFinished.SetEvent();
    emit connectFinished();
}
