import QtQuick 2.12
import QtTest 1.2
import Orvane 1.0
import Orvane.Private 1.0 as ORV

TestCase {
    name: "UrlAndUtils"

    // fromUserInput resolves a relative name against a directory only when it exists there.
    function exists(dir, name) { return Url.info(Url.fromUserInput(name, dir)).localFile }

    function test_url() {
        compare(Url.toEncoded("http://example.com/a b/ü"), "http://example.com/a%20b/%C3%BC")
        compare(Url.info("http://example.com/a b/ü").path, "/a b/ü")
        compare(Url.toLocalFile("file:///tmp/a%20b"), "/tmp/a b")
        compare(Url.toLocalFile("mailto:x@y"), "")
        compare(Url.toEncoded(Url.fromLocalFile("/tmp/a b")), "file:///tmp/a%20b")
        compare(Url.toEncoded(Url.fromUserInput("example.com/x")), "http://example.com/x")
        var repaired = Url.fromEncoded("http://example.com/a b%zz")
        verify(Url.isValid(repaired) && !Url.isEmpty(repaired))
        compare(Url.toEncoded(repaired), "http://example.com/a%20b%25zz")

        // Pretty-decoded components keep delimiters encoded, fully decoded ones do not.
        var info = Url.info("https://us%20er:pa%3Ass@www.Example.co.uk:8080/d/f%20n%3F.txt?q=a%20b&x=%26#fr%20%23ag")
        var expected = { empty: false, valid: true, localFile: false, hasFragment: true, hasQuery: true,
            authority: "us er:pa%3Ass@www.example.co.uk:8080", fileName: "f n?.txt", fragment: "fr %23ag",
            host: "www.example.co.uk", password: "pa:ss", path: "/d/f n?.txt", query: "q=a b&x=%26",
            scheme: "https", topLevelDomain: ".co.uk", userInfo: "us er:pa%3Ass", userName: "us er", port: 8080 }
        for (var key in expected)
            compare(info[key], expected[key], key)

        var empty = Url.info("")
        verify(empty.empty && !empty.valid && !Url.isValid(""))
        compare(empty.port, -1)
        for (key in expected) {
            if (typeof expected[key] === "string")
                compare(empty[key], "", key)
        }
    }

    function test_utils() {
        var uuid = Utils.createUuid()
        verify(/^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$/.test(uuid), uuid)
        verify(uuid !== Utils.createUuid())
        compare(Utils.fromLocal8Bit(Utils.toLocal8Bit("plain 123")), "plain 123")

        compare(Utils.cachePath(""), testDirs.cache)
        verify(!exists(testDirs.cache, "one"))
        compare(Utils.cachePath("one/two"), testDirs.cache + "/one/two")
        verify(exists(testDirs.cache + "/one", "two"))
        compare(Utils.storagePath("w/../x"), testDirs.storage + "/w/../x")
        compare(Utils.storagePath("w/../x"), testDirs.storage + "/w/../x")
        verify(exists(testDirs.storage, "x") && !exists(testDirs.cache, "x"))

        ignoreWarning("Utils::cachePath: cannot make path: /dev/null/x")
        compare(Utils.cachePath("/dev/null/x"), "")
        ignoreWarning("Utils::storagePath: cannot make path: /dev/null/y")
        compare(Utils.storagePath("/dev/null/y"), "")
    }

    function test_resources() {
        compare(String(ORV.NativeCore).indexOf("Orvane::Core"), 0)
        compare(Resources.resolve("qrc:/no/such/resource"), null)
        compare(JSON.stringify(Resources.filter(/.*/, /.*/)), "[]")
    }
}
