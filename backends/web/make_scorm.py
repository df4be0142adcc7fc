#!/usr/bin/python3
"""Packs the built web site as the two packages a school's learning platform
takes from a teacher's upload:

    make_scorm.py SITE_DIR OUT_DIR VERSION [--launch-data TEXT] [--class-page]

writes OUT_DIR/sum-siege-scorm12.zip (SCORM 1.2, what Moodle plays) and
OUT_DIR/sum-siege-scorm2004.zip (SCORM 2004 4th edition). Each zip holds the
whole offline site and an imsmanifest.xml at its root: one organization with
one item, and one shareable content object whose launch page is index.html
and whose resource lists every file of the zip.

--launch-data puts a class's program ("v=1;ops=3,4;facts=to9;ms=3000", and
"parents=shown") in the item, which the platform hands the game at launch.
--class-page also puts the teacher's page, "A package for your class", into
SITE_DIR/class/, with class/package.json: the manifests as templates and the
list of files, so the page in the browser makes the same zips as this script.
The class/ folder is never part of a package.

The zips are reproducible: entries in sorted order, every time stamp the
same fixed date, the same permissions, the same compression, so the same
site gives the same bytes.
"""

import argparse
import json
import re
import shutil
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
        'launchdata': 'adlcp:datafromlms',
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
        'launchdata': 'adlcp:dataFromLMS',
    },
}


# Where the teacher's page lives in the site, left out of the packages.
CLASS_DIR = 'class'
CLASS_PAGE = Path(__file__).resolve().parent / 'class_page'
# Where the launch data goes in a manifest's item.
LAUNCH_DATA_MARK = '@LAUNCH_DATA@'
# A program's launch data, as the teacher's page and web-build.sh write it.
LAUNCH_DATA = re.compile(r'^v=1(;ops=[1-4](,[1-4]){0,3})?(;facts=(within10|to9|to12))?(;ms=(3000|6000))?(;parents=shown)?$')


def site_files(site: Path) -> list:
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob('*')
                   if p.is_file() and p.relative_to(site).parts[0] != CLASS_DIR)
    if LAUNCH not in files:
        raise SystemExit(f'make_scorm: {site} has no {LAUNCH}; build the web site first')
    return files


def launch_data_element(version: str, launch_data: str) -> str:
    if not launch_data:
        return ''
    tag = VERSIONS[version]['launchdata']
    return f'\n        <{tag}>{escape(launch_data)}</{tag}>'


def manifest(version: str, files: list, build: str, launch_data: str = '') -> str:
    return template(version, files, build).replace(LAUNCH_DATA_MARK, launch_data_element(version, launch_data))


def template(version: str, files: list, build: str) -> str:
    """The manifest with LAUNCH_DATA_MARK where the launch data goes."""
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
        <title>{escape(TITLE)}</title>{LAUNCH_DATA_MARK}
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


def write_class_page(site: Path, files: list, build: str):
    """The teacher's page and what it needs to make a package in the browser."""
    folder = site / CLASS_DIR
    folder.mkdir(exist_ok=True)
    for f in sorted(CLASS_PAGE.iterdir()):
        shutil.copy2(f, folder / f.name)
    described = {
        'build': build,
        'mark': LAUNCH_DATA_MARK,
        'files': files,
        'versions': {version: {'zip': v['zip'], 'launchData': v['launchdata'],
                               'manifest': template(version, files, build)}
                     for version, v in VERSIONS.items()},
    }
    (folder / 'package.json').write_text(json.dumps(described, indent=1), encoding='utf-8')


def main():
    args = argparse.ArgumentParser(description='Packs the web site for learning platforms.')
    args.add_argument('site')
    args.add_argument('out')
    args.add_argument('version')
    args.add_argument('--launch-data', default='')
    args.add_argument('--class-page', action='store_true')
    a = args.parse_args()
    ops = re.search(r'ops=([0-9,]+)', a.launch_data)
    if a.launch_data and (not LAUNCH_DATA.match(a.launch_data) or
                          (ops and len(set(ops.group(1).split(','))) != len(ops.group(1).split(',')))):
        raise SystemExit(f'make_scorm: launch data {a.launch_data!r} is not a program this build knows')
    site, out = Path(a.site).resolve(), Path(a.out).resolve()
    files = site_files(site)
    contents = [(f, (site / f).read_bytes()) for f in files]
    out.mkdir(parents=True, exist_ok=True)
    for version, v in VERSIONS.items():
        text = manifest(version, files, a.version, a.launch_data)
        write_zip(out / v['zip'], [('imsmanifest.xml', text.encode('utf-8'))] + contents)
    if a.class_page:
        write_class_page(site, files, a.version)


if __name__ == '__main__':
    main()
