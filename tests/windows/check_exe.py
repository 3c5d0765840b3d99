#!/usr/bin/env python3
"""Checks a built randomchart.exe from outside: a 64-bit GUI program that imports
only system DLLs and carries its icon, its manifest (common controls 6, asInvoker,
per-monitor DPI awareness), its version and its window layout."""
import sys
import xml.etree.ElementTree as ET

import pefile

SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll",
               "oleacc.dll", "oleaut32.dll", "ole32.dll", "winmm.dll"}
ICON_SIZES = [256, 128, 64, 48, 32, 16]


def resources(pe, type_id):
    """{name or id: [data bytes of each language]} for one resource type."""
    found = {}
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != type_id:
            continue
        for named in entry.directory.entries:
            key = str(named.name) if named.name is not None else named.id
            found[key] = [
                pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
                for lang in named.directory.entries
            ]
    return found


VERSION_STRINGS = ["CompanyName", "FileDescription", "ProductName", "FileVersion",
                   "ProductVersion", "LegalCopyright", "OriginalFilename"]


def check_version(pe, version):
    """The version resource names the program and carries the project's version."""
    faults = []
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    missing = [name for name in VERSION_STRINGS if not strings.get(name)]
    if missing:
        faults.append(f"version resource lacks {missing}")
    for name in ("FileVersion", "ProductVersion"):
        if strings.get(name) != version:
            faults.append(f"{name} is {strings.get(name)!r}, wanted {version!r}")
    if strings.get("OriginalFilename") != "randomchart.exe":
        faults.append(f"OriginalFilename is {strings.get('OriginalFilename')!r}")
    fixed = getattr(pe, "VS_FIXEDFILEINFO", None)
    numbers = [int(n) for n in version.split(".")] + [0]
    if not fixed:
        faults.append("no fixed version information")
    else:
        f = fixed[0]
        got = [f.FileVersionMS >> 16, f.FileVersionMS & 0xFFFF, f.FileVersionLS >> 16,
               f.FileVersionLS & 0xFFFF]
        if got != numbers[:4]:
            faults.append(f"binary file version {got}, wanted {numbers[:4]}")
    return faults


def check(path, layout_path, version):
    faults = []
    pe = pefile.PE(path)
    if pe.FILE_HEADER.Machine != pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"]:
        faults.append("not an x86-64 program")
    if pe.OPTIONAL_HEADER.Magic != 0x20B:
        faults.append("not PE32+")
    if pe.OPTIONAL_HEADER.Subsystem != pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"]:
        faults.append("not a GUI program")

    imports = {e.dll.decode().lower() for e in pe.DIRECTORY_ENTRY_IMPORT}
    if imports - SYSTEM_DLLS:
        faults.append(f"imports DLLs that Windows does not ship: {sorted(imports - SYSTEM_DLLS)}")

    groups = resources(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"])
    if "MAINICON" not in groups:
        faults.append(f"no icon group MAINICON (groups: {list(groups)})")
    else:
        data = groups["MAINICON"][0]
        count = int.from_bytes(data[4:6], "little")
        sizes, depths = [], []
        for i in range(count):
            entry = data[6 + 14 * i: 6 + 14 * (i + 1)]
            sizes.append(entry[0] or 256)
            depths.append(int.from_bytes(entry[6:8], "little"))
        if sorted(sizes, reverse=True) != ICON_SIZES:
            faults.append(f"MAINICON sizes {sizes}, wanted {ICON_SIZES}")
        if any(d != 32 for d in depths):
            faults.append(f"MAINICON bit depths {depths}, wanted 32 for each")

    manifests = resources(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"])
    if 1 not in manifests:
        faults.append("no application manifest (RT_MANIFEST 1)")
    else:
        faults += check_manifest(manifests[1][0], version)
    faults += check_version(pe, version)

    layouts = resources(pe, pefile.RESOURCE_TYPE["RT_RCDATA"])
    with open(layout_path, "rb") as f:
        layout = f.read()
    if "TFORM1" not in layouts:
        faults.append("no RCDATA resource TFORM1")
    elif layouts["TFORM1"][0] != layout:
        faults.append("TFORM1 differs from " + layout_path)
    return faults


def check_manifest(text, version):
    ns = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3"}
    root = ET.fromstring(text)
    faults = []
    controls = [
        a for a in root.iterfind(".//v1:dependentAssembly/v1:assemblyIdentity", ns)
        if a.get("name") == "Microsoft.Windows.Common-Controls"
    ]
    if not controls or controls[0].get("version") != "6.0.0.0":
        faults.append("manifest does not ask for Common-Controls 6.0.0.0")
    identity = root.find("v1:assemblyIdentity", ns)
    if identity is None or identity.get("version") != version + ".0":
        faults.append(f"manifest's assemblyIdentity version is not {version}.0")
    settings = {
        "dpiAware": ("http://schemas.microsoft.com/SMI/2005/WindowsSettings", "true/pm"),
        "dpiAwareness": ("http://schemas.microsoft.com/SMI/2016/WindowsSettings", "PerMonitorV2"),
    }
    for name, (namespace, wanted) in settings.items():
        found = root.find(f".//v3:windowsSettings/{{{namespace}}}{name}", ns)
        if found is None or (found.text or "").strip() != wanted:
            faults.append(f"manifest does not declare {name} {wanted}")
    level = root.find(".//v3:requestedExecutionLevel", ns)
    if level is None or level.get("level") != "asInvoker" or level.get("uiAccess") != "false":
        faults.append("manifest does not ask for asInvoker without UI access")
    return faults


def main():
    if len(sys.argv) != 4:
        print("usage: check_exe.py PROGRAM.exe LAYOUT VERSION", file=sys.stderr)
        return 2
    faults = check(sys.argv[1], sys.argv[2], sys.argv[3])
    for fault in faults:
        print(f"{sys.argv[1]}: {fault}")
    print(f"{0 if faults else 1} passed, {1 if faults else 0} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
