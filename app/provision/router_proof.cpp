/*
 * Names a router proof by a fixed word spelled like its enumerator.
 */
#include "router_proof.h"

QString routerProofName(RouterProof proof) {
    switch (proof) {
    case RouterProof::verified:
        return QStringLiteral("verified");
    case RouterProof::joinedWithoutInternet:
        return QStringLiteral("joinedWithoutInternet");
    case RouterProof::continuedUnverified:
        return QStringLiteral("continuedUnverified");
    case RouterProof::untested:
        return QStringLiteral("untested");
    }
    // Reached only by a value outside the enumeration, which gets a null string.
    return {};
}
