#!/usr/bin/python3
"""Packs the built web site as the two packages a school's learning platform
takes from a teacher's upload:

    make_scorm.py SITE_DIR OUT_DIR VERSION

writes OUT_DIR/sum-siege-scorm12.zip (SCORM 1.2, what Moodle plays) and
OUT_DIR/sum-siege-scorm2004.zip (SCORM 2004 4th edition). Each zip holds the
whole offline site and an imsmanifest.xml at its root: one organization with
one item, and one shareable content object whose launch page is index.html
and whose resource lists every file of the zip.

The zips are reproducible: entries in sorted order, every time stamp the
same fixed date, the same permissions, the same compression, so the same
site gives the same bytes.
"""

import sys
import zipfile
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

LAUNCH = 'index.html'
TITLE = 'Sum Siege'
# The zip format cannot store dates before 1980; every entry gets this one.
FIXED_DATE = (1980, 1, 1, 0, 0, 0)

VERSIONS = {
    '12': {
        'zip': 'sum-siege-scorm12.zip',
        'namespaces': (
            'xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"\n'
            '          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"\n'
            '          xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"\n'
            '          xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd'
            ' http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd"'),
        'schemaversion': '1.2',
        # 1.2 spells the attribute with a small t, 2004 with a capital one.
        'scormtype': 'adlcp:scormtype',
    },
    '2004': {
        'zip': 'sum-siege-scorm2004.zip',
        'namespaces': (
            'xmlns="http://www.imsglobal.org/xsd/imscp_v1p1"\n'
            '          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_v1p3"\n'
            '          xmlns:adlseq="http://www.adlnet.org/xsd/adlseq_v1p3"\n'
            '          xmlns:adlnav="http://www.adlnet.org/xsd/adlnav_v1p3"\n'
            '          xmlns:imsss="http://www.imsglobal.org/xsd/imsss"\n'
            '          xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"\n'
            '          xsi:schemaLocation="http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd'
            ' http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd'
            ' http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd'
            ' http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd'
            ' http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd"'),
        'schemaversion': '2004 4th Edition',
        'scormtype': 'adlcp:scormType',
    },
}


def site_files(site: Path) -> list:
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob('*') if p.is_file())
    if LAUNCH not in files:
        raise SystemExit(f'make_scorm: {site} has no {LAUNCH}; build the web site first')
    return files


def manifest(version: str, files: list, build: str) -> str:
    v = VERSIONS[version]
    listed = '\n'.join(f'      <file href={quoteattr(f)}/>' for f in ['imsmanifest.xml'] + files)
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="org.sumsiege.SumSiege.scorm{version}" version={quoteattr(build)}
          {v['namespaces']}>
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>{escape(v['schemaversion'])}</schemaversion>
  </metadata>
  <organizations default="sum_siege_organization">
    <organization identifier="sum_siege_organization">
      <title>{escape(TITLE)}</title>
      <item identifier="sum_siege_item" identifierref="sum_siege_game" isvisible="true">
        <title>{escape(TITLE)}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="sum_siege_game" type="webcontent" {v['scormtype']}="sco" href="{LAUNCH}">
{listed}
    </resource>
  </resources>
</manifest>
'''


def write_zip(path: Path, entries: list):
    """entries: (name, bytes) in the order they go into the zip."""
    tmp = path.with_suffix('.zip.part')
    with zipfile.ZipFile(tmp, 'w') as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, FIXED_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            info.create_system = 3  # Unix, so the permissions above are read as such
            z.writestr(info, data, compresslevel=9)
    tmp.replace(path)


def main():
    if len(sys.argv) != 4:
        raise SystemExit('usage: make_scorm.py SITE_DIR OUT_DIR VERSION')
    site, out = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    build = sys.argv[3]
    files = site_files(site)
    contents = [(f, (site / f).read_bytes()) for f in files]
    out.mkdir(parents=True, exist_ok=True)
    for version, v in VERSIONS.items():
        entries = [('imsmanifest.xml', manifest(version, files, build).encode('utf-8'))] + contents
        write_zip(out / v['zip'], entries)


if __name__ == '__main__':
    main()
