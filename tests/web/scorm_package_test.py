#!/usr/bin/python3
"""Checks the learning-platform packages the web build makes:

    scorm_package_test.py BUILD_WEB_DIR

For each zip: imsmanifest.xml at the root, parsed as XML, of the right
version; one organization with one item that points at the one SCO resource;
identifiers unique; the launch page in the zip; every file of the zip listed
in the resource and every listed file in the zip; the zip holds the whole
site. And the packing is reproducible: packing the same site again gives the
same bytes.
"""

import json
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path
from xml.etree import ElementTree

BUILD = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else Path('build-web').resolve()
SITE = BUILD / 'site'
PACKER = Path(__file__).resolve().parents[2] / 'backends' / 'web' / 'make_scorm.py'

PACKAGES = {
    'sum-siege-scorm12.zip': {
        'cp': 'http://www.imsproject.org/xsd/imscp_rootv1p1p2',
        'adlcp': 'http://www.adlnet.org/xsd/adlcp_rootv1p2',
        'schemaversion': '1.2',
        'scormtype': 'scormtype',
        'launchdata': 'datafromlms',
    },
    'sum-siege-scorm2004.zip': {
        'cp': 'http://www.imsglobal.org/xsd/imscp_v1p1',
        'adlcp': 'http://www.adlnet.org/xsd/adlcp_v1p3',
        'schemaversion': '2004 4th Edition',
        'scormtype': 'scormType',
        'launchdata': 'dataFromLMS',
    },
}


def site_files():
    """The site's files but the teacher's page (class/), which no package holds."""
    return sorted(p.relative_to(SITE).as_posix() for p in SITE.rglob('*')
                  if p.is_file() and p.relative_to(SITE).parts[0] != 'class')


class ScormPackages(unittest.TestCase):
    def test_manifest_of_each_version(self):
        for name, want in PACKAGES.items():
            with self.subTest(package=name), zipfile.ZipFile(BUILD / name) as z:
                names = z.namelist()
                self.assertIn('imsmanifest.xml', names)
                self.assertEqual(len(names), len(set(names)), 'an entry is in the zip twice')
                root = ElementTree.fromstring(z.read('imsmanifest.xml'))
                cp = '{%s}' % want['cp']
                self.assertEqual(root.tag, cp + 'manifest')

                meta = root.find(cp + 'metadata')
                self.assertEqual(meta.findtext(cp + 'schema'), 'ADL SCORM')
                self.assertEqual(meta.findtext(cp + 'schemaversion'), want['schemaversion'])

                ids = [e.get('identifier') for e in root.iter() if e.get('identifier') is not None]
                self.assertEqual(len(ids), len(set(ids)), f'identifiers not unique: {ids}')

                orgs = root.find(cp + 'organizations')
                organization = orgs.findall(cp + 'organization')
                self.assertEqual(len(organization), 1)
                self.assertEqual(orgs.get('default'), organization[0].get('identifier'))
                items = organization[0].findall(cp + 'item')
                self.assertEqual(len(items), 1)
                self.assertTrue(items[0].findtext(cp + 'title'))

                resources = root.find(cp + 'resources').findall(cp + 'resource')
                self.assertEqual(len(resources), 1)
                sco = resources[0]
                self.assertEqual(items[0].get('identifierref'), sco.get('identifier'))
                self.assertEqual(sco.get('{%s}%s' % (want['adlcp'], want['scormtype'])), 'sco')
                self.assertEqual(sco.get('type'), 'webcontent')
                href = sco.get('href')
                self.assertTrue(href)
                self.assertIn(href, names)

                listed = [f.get('href') for f in sco.findall(cp + 'file')]
                self.assertEqual(sorted(listed), sorted(names), 'the resource and the zip differ')

    def test_each_zip_holds_the_whole_site(self):
        files = site_files()
        self.assertIn('index.html', files)
        for name in PACKAGES:
            with self.subTest(package=name), zipfile.ZipFile(BUILD / name) as z:
                self.assertEqual(sorted(n for n in z.namelist() if n != 'imsmanifest.xml'), files)
                self.assertEqual(z.read('index.html'), (SITE / 'index.html').read_bytes())
                self.assertIsNone(z.testzip())

    def test_packing_again_gives_the_same_bytes(self):
        version = ElementTree.fromstring(
            zipfile.ZipFile(BUILD / 'sum-siege-scorm12.zip').read('imsmanifest.xml')).get('version')
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, str(PACKER), str(SITE), out, version], check=True)
            for name in PACKAGES:
                with self.subTest(package=name):
                    self.assertEqual((Path(out) / name).read_bytes(), (BUILD / name).read_bytes())

    def test_a_class_program_is_the_items_launch_data(self):
        launch = 'v=1;ops=3,4;facts=within10;ms=6000;parents=shown'
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, str(PACKER), str(SITE), out, '1', '--launch-data', launch], check=True)
            for name, want in PACKAGES.items():
                with self.subTest(package=name), zipfile.ZipFile(Path(out) / name) as z:
                    root = ElementTree.fromstring(z.read('imsmanifest.xml'))
                    item = root.find('.//{%s}item' % want['cp'])
                    self.assertEqual(item.findtext('{%s}%s' % (want['adlcp'], want['launchdata'])), launch)
        # The build's own packages carry none.
        for name, want in PACKAGES.items():
            with self.subTest(package=name), zipfile.ZipFile(BUILD / name) as z:
                self.assertNotIn(want['launchdata'].encode(), z.read('imsmanifest.xml'))

    def test_launch_data_that_is_no_program_is_refused(self):
        for launch in ['ops=3', 'v=1;ops=3,3', 'v=1;ops=5', 'v=1;facts=to20', 'v=1;ms=4000', 'v=1;ops=1</adlcp:x>']:
            with self.subTest(launch=launch), tempfile.TemporaryDirectory() as out:
                run = subprocess.run([sys.executable, str(PACKER), str(SITE), out, '1', '--launch-data', launch],
                                     capture_output=True, text=True)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn('is not a program this build knows', run.stderr)
                self.assertEqual(list(Path(out).iterdir()), [])

    def test_the_class_page_makes_its_manifests_from_the_builds_templates(self):
        described = json.loads((SITE / 'class' / 'package.json').read_text(encoding='utf-8'))
        self.assertEqual(described['files'], site_files())
        for name in PACKAGES:
            version = '12' if '12.zip' in name else '2004'
            with self.subTest(package=name), zipfile.ZipFile(BUILD / name) as z:
                template = described['versions'][version]['manifest']
                self.assertEqual(template.count(described['mark']), 1)
                self.assertEqual(template.replace(described['mark'], '').encode('utf-8'), z.read('imsmanifest.xml'))

    def test_a_folder_without_the_page_is_refused(self):
        with tempfile.TemporaryDirectory() as site, tempfile.TemporaryDirectory() as out:
            (Path(site) / 'art.svg').write_text('<svg/>')
            run = subprocess.run([sys.executable, str(PACKER), site, out, '1'], capture_output=True, text=True)
            self.assertNotEqual(run.returncode, 0)
            self.assertIn('index.html', run.stderr)
            self.assertEqual(list(Path(out).iterdir()), [])


if __name__ == '__main__':
    unittest.main(verbosity=2)
