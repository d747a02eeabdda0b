#include "platform/core/EnvironmentProxy.h"

#include <QHostAddress>
#include <QUrl>

namespace {

QString variable(const QProcessEnvironment& environment, const QString& name)
{
    const QString lower = environment.value(name).trimmed();
    return lower.isEmpty() ? environment.value(name.toUpper()).trimmed() : lower;
}

// "host:port", "http://host:port/" or "http://user:password@host:port".
QNetworkProxy proxyFrom(const QString& setting)
{
    if (setting.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QUrl url(setting.contains(QLatin1String("://")) ? setting : QLatin1String("http://") + setting,
        QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const auto type = url.scheme().startsWith(QLatin1String("socks")) ? QNetworkProxy::Socks5Proxy
                                                                      : QNetworkProxy::HttpProxy;
    return QNetworkProxy(type, url.host(),
        static_cast<quint16>(url.port(type == QNetworkProxy::HttpProxy ? 8080 : 1080)), url.userName(),
        url.password());
}

} // namespace

EnvironmentProxy::EnvironmentProxy(const QProcessEnvironment& environment)
    : m_http(proxyFrom(variable(environment, QStringLiteral("http_proxy")))),
      m_https(proxyFrom(variable(environment, QStringLiteral("https_proxy"))))
{
    const QStringList entries
        = variable(environment, QStringLiteral("no_proxy")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString entry : entries) {
        entry = entry.trimmed().toLower();
        if (entry.startsWith(QLatin1Char('*')) && entry.size() > 1)
            entry.remove(0, 1);
        if (!entry.isEmpty())
            m_noProxy.append(entry);
    }
}

bool EnvironmentProxy::bypasses(const QString& host) const
{
    const QString name = host.toLower();
    if (name == QLatin1String("localhost") || QHostAddress(name).isLoopback())
        return true;
    for (const QString& entry : m_noProxy) {
        if (entry == QLatin1String("*") || name == entry
            || name == entry.mid(entry.startsWith(QLatin1Char('.')) ? 1 : 0)
            || name.endsWith(entry.startsWith(QLatin1Char('.')) ? entry : QLatin1Char('.') + entry))
            return true;
    }
    return false;
}

QList<QNetworkProxy> EnvironmentProxy::queryProxy(const QNetworkProxyQuery& query)
{
    const QString scheme = query.url().scheme().toLower();
    const QNetworkProxy& proxy = scheme == QLatin1String("https") ? m_https : m_http;
    if (proxy.type() == QNetworkProxy::NoProxy || bypasses(query.peerHostName()))
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    return {proxy};
}
