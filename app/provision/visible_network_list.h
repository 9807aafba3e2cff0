#pragma once

#include "wifi/visible_networks.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The router picker's list: the networks of the last scan that a technician
// may choose as the router (named, no strip), strongest first, each with its
// bands, signal and security as card 2 shows them. When the scan could not
// read Wi-Fi, or saw nothing, the list is empty and says why. The screen's
// state fills it; it keeps the whole scan for the exact names.
class VisibleNetworkList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The provisioning screen's state owns its network list.")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY scanChanged)
    Q_PROPERTY(int count READ count NOTIFY scanChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY scanChanged)

public:
    enum Role {
        SsidRole = Qt::UserRole + 1,
        NameRole, // the SSID isolated in its own direction, for display
        BandsRole,
        SignalRole,
        SignalTextRole,
        SecuredRole,
        SecurityTextRole,
        // Bands, security and, where the name starts or ends in a space, a word about it.
        DetailsRole,
        UsableRole,
    };

    explicit VisibleNetworkList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool loading() const { return m_loading; }
    // A scan was read at least once.
    bool loaded() const { return m_loaded; }
    int count() const { return int(m_rows.size()); }
    // Why the list is empty; empty while it has rows or before the first scan.
    QString emptyText() const;

    // Every network of the last scan, hidden ones and strips included.
    const QList<VisibleNetwork> &scanned() const { return m_scan.networks; }
    // The exact name of a row, or empty.
    Q_INVOKABLE QString ssidAt(int row) const;

    void setLoading(bool loading);
    void setScan(NetworkScan scan);

    // What a row shows for the bands: "2.4 جيجا", "2.4 و5 جيجا", "5 جيجا فقط" (no 2.4 GHz for the strip).
    static QString bandsText(const VisibleNetwork &network);

signals:
    void loadingChanged();
    void scanChanged();

private:
    NetworkScan m_scan;
    QList<VisibleNetwork> m_rows;
    bool m_loading = false;
    bool m_loaded = false;
};
