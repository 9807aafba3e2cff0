"""Prints the WiX fragment of the installer's files: every file of the staged
folder (the argument) in a component of its own under INSTALLDIR, in the
component group ProductFiles, and for each folder a component that removes it
on uninstall. Windows Installer removes only the empty folders that hold
components, so a folder holding only folders (plugins, qml) would otherwise
stay behind. Identifiers derive from the paths, so a newer build names the
same file alike.

    product_files.py <staged folder>"""

import hashlib
import os
import sys
import uuid
from xml.sax.saxutils import quoteattr

stage = sys.argv[1]


# Component GUIDs derive from the paths too, the same in every build.
COMPONENTS = uuid.UUID("6f2c9a41-8d3e-4b57-a1c6-0e9d4b7f3a25")


def guid(kind, relative):
    return str(uuid.uuid5(COMPONENTS, kind + ":" + relative)).upper()


def identifier(kind, relative):
    return kind + hashlib.sha1(relative.encode("utf-8")).hexdigest()[:24].upper()


def directory_id(relative):
    return "INSTALLDIR" if relative == "" else identifier("dir", relative)


def folder(relative, depth):
    path = os.path.join(stage, relative)
    names = sorted(os.listdir(path))
    indent = "  " * depth
    lines = []
    # The folder's own component: removed on uninstall, kept by a per-user registry value.
    lines.append(f'{indent}<Component Id="{identifier("fld", relative)}" Guid="{guid("fld", relative)}" Win64="yes">')
    lines.append(f'{indent}  <RemoveFolder Id="{identifier("rmf", relative)}" On="uninstall" />')
    lines.append(f'{indent}  <RegistryValue Root="HKCU" Key="Software\\Ravlo\\Provisioner\\Installer\\Folders" '
                 f'Name={quoteattr(relative or ".")} Type="integer" Value="1" KeyPath="yes" />')
    lines.append(f"{indent}</Component>")
    for name in names:
        child = f"{relative}/{name}" if relative else name
        if os.path.isdir(os.path.join(path, name)):
            lines.append(f'{indent}<Directory Id="{directory_id(child)}" Name={quoteattr(name)}>')
            lines.extend(folder(child, depth + 1))
            lines.append(f"{indent}</Directory>")
        else:
            lines.append(f'{indent}<Component Id="{identifier("cmp", child)}" Guid="{guid("cmp", child)}" Win64="yes">')
            lines.append(f'{indent}  <File Id="{identifier("fil", child)}" KeyPath="yes" '
                         f'Source={quoteattr("$(var.SourceDir)/" + child)} />')
            lines.append(f"{indent}</Component>")
    return lines


def component_ids(relative):
    ids = [identifier("fld", relative)]
    for name in sorted(os.listdir(os.path.join(stage, relative))):
        child = f"{relative}/{name}" if relative else name
        if os.path.isdir(os.path.join(stage, child)):
            ids.extend(component_ids(child))
        else:
            ids.append(identifier("cmp", child))
    return ids


print('<?xml version="1.0" encoding="utf-8"?>')
print('<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">')
print("  <Fragment>")
print('    <DirectoryRef Id="INSTALLDIR">')
for line in folder("", 3):
    print(line)
print("    </DirectoryRef>")
print('    <ComponentGroup Id="ProductFiles">')
for component in component_ids(""):
    print(f'      <ComponentRef Id="{component}" />')
print("    </ComponentGroup>")
print("  </Fragment>")
print("</Wix>")
