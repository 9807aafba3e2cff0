"""Prints a registry file that puts one certificate (DER, the argument) into
the machine's store of trusted root authorities, as Windows' crypt32 keeps
it: a key named by the certificate's SHA-1 thumbprint whose "Blob" holds the
certificate as a serialized store element (a property header followed by the
encoded certificate)."""

import hashlib
import struct
import sys

CERTIFICATE_PROPERTY = 32  # CERT_CERT_PROP_ID
ENCODING = 1  # X509_ASN_ENCODING

der = open(sys.argv[1], "rb").read()
thumbprint = hashlib.sha1(der).hexdigest().upper()
blob = struct.pack("<III", CERTIFICATE_PROPERTY, ENCODING, len(der)) + der
print("Windows Registry Editor Version 5.00")
print()
print(f"[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\{thumbprint}]")
print('"Blob"=hex:' + ",".join(f"{byte:02x}" for byte in blob))
