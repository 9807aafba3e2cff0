#pragma once

class QAbstractSocket;

// Drops the connection with a TCP reset instead of an orderly close.
void resetConnection(QAbstractSocket *socket);
